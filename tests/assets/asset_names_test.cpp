// Every asset name the game's code asks for must be in the manifest, or the
// game shows a placeholder (or throws) where a picture or sound should be.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "assets/asset_files.h"
#include "assets/asset_names.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> manifest_names() {
  const auto doc = nlohmann::json::parse(asset_files::read_text(fs::path(TOYPHONE_SOURCE_DIR) / "assets/manifest.json"));
  std::set<std::string> names;
  for (const char* section : {"sprites", "sounds", "fonts"})
    for (const auto& [name, entry] : doc.at(section).items()) names.insert(name);
  return names;
}

TEST(AssetNames, FindsNameLiteralsAndOnlyThose) {
  struct Case {
    const char* text;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {R"(draw("spr_key1", x, y);)", {"spr_key1"}},
      {R"(play("snd_horse"); play("snd0");)", {"snd_horse", "snd0"}},
      {R"(std::string("spr_") + kind)", {"spr_"}},
      {R"(font("font0"); font("font_label"); sprite("call_close"); sprite("trybka_no");)",
       {"font0", "font_label", "call_close", "trybka_no"}},
      {R"(bg("bg_main"); log("sprite spr_x drawn"); "sound"; "background";)", {"bg_main"}},
  };
  for (const Case& c : cases) EXPECT_EQ(asset_names::literals_in(c.text), c.found) << c.text;
}

TEST(AssetNames, FlagsNamesAndPrefixesTheManifestLacks) {
  const std::set<std::string> known = {"spr_horse", "snd_horse", "font0"};
  EXPECT_EQ(asset_names::unknown({"spr_horse", "spr_unicorn", "font0", "font_label"}, known),
            (std::vector<std::string>{"spr_unicorn", "font_label"}));
  EXPECT_EQ(asset_names::unknown({"spr_", "snd_", "bg_"}, known), (std::vector<std::string>{"bg_"}));
}

// Names of system libraries the platform layer looks up, which share the
// sounds' prefix: ALSA's functions all begin with "snd_".
const std::set<std::string> kSystemNames = {"snd_lib_error_set_handler"};

TEST(AssetNames, EveryNameTheGameUsesIsInTheManifest) {
  const std::set<std::string> known = manifest_names();
  const fs::path src = fs::path(TOYPHONE_SOURCE_DIR) / "src";
  if (!fs::exists(src)) GTEST_SKIP() << "no game sources at " << src;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp")) continue;
    const auto missing = asset_names::unknown(asset_names::literals_in(asset_files::read_text(entry.path())), known);
    for (const std::string& name : missing)
      if (!kSystemNames.count(name))
        ADD_FAILURE() << entry.path() << " uses \"" << name << "\", which assets/manifest.json does not list";
  }
}

}  // namespace

// The package's copyright file is in Debian's machine-readable format and
// follows the manifest: every third-party file the build makes is in a
// "Files" paragraph with its source's licence, and every licence named has
// its own "License" paragraph.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/asset_files.h"

namespace {

namespace fs = std::filesystem;

// One blank-line-separated block of the file. Field names are the map's keys, so a name repeated
// within a block keeps just its later value.
struct Paragraph {
  std::map<std::string, std::string> fields;  // continuation lines joined with "\n"
};

// Reads line by line, with `last` holding the field that continuation lines belong to. "License:
// OFL-1.1" followed by " Some text" becomes the field License with the value "OFL-1.1\nSome text".
// A line that is neither a field nor a continuation fails the test, but parsing goes on.
std::vector<Paragraph> paragraphs(const std::string& text) {
  std::vector<Paragraph> out(1);
  std::string last;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      // Several blank lines in a row open just one new paragraph, because the one just opened has
      // no fields yet.
      if (!out.back().fields.empty()) out.emplace_back();
      continue;
    }
    if (line[0] == ' ') {
      out.back().fields[last] += "\n" + line.substr(1);
      continue;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      ADD_FAILURE() << "not a field: " << line;
      continue;
    }
    last = line.substr(0, colon);
    std::string value = line.substr(colon + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    out.back().fields[last] = value;
  }
  // Blank lines at the end leave an empty paragraph behind. Empty text gives an empty vector,
  // which the test checks for before it reads `all[0]`.
  if (out.back().fields.empty()) out.pop_back();
  return out;
}

// Splits at newlines as well as spaces, so a "Files" list spread over continuation lines comes out
// as single paths.
std::set<std::string> words(const std::string& text) {
  std::set<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.insert(w);
  return out;
}

TEST(CopyrightFile, IsMachineReadableAndFollowsTheManifest) {
#if defined(_WIN32)
  GTEST_SKIP() << "the copyright file is the Linux packages'; the Windows zip carries licences/ instead";
#endif
  const std::string text = asset_files::read_text(fs::path(TOYPHONE_BUILD_DIR) / "packaging" / "copyright");
  const auto manifest = nlohmann::json::parse(asset_files::read_text(fs::path(TOYPHONE_ASSETS_DIR) / "manifest.json"));
  const std::vector<Paragraph> all = paragraphs(text);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all[0].fields.count("Format"), 1u);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test: a trailing slash in the file's value is accepted.
  EXPECT_EQ(all[0].fields.at("Format").rfind("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0", 0),
            0u);

  std::map<std::string, std::string> licence_of_file;  // file -> short name
  std::set<std::string> named, defined;
  // Starts at 1 because paragraph 0 is the header, checked above, and need not have a licence.
  for (size_t i = 1; i < all.size(); ++i) {
    const auto& f = all[i].fields;
    ASSERT_EQ(f.count("License"), 1u) << "paragraph " << i;
    const std::string& licence = f.at("License");
    const std::string name = licence.substr(0, licence.find('\n'));
    if (f.count("Files")) {
      EXPECT_EQ(f.count("Copyright"), 1u) << f.at("Files");
      named.insert(name);
      for (const std::string& file : words(f.at("Files"))) licence_of_file[file] = name;
    } else {
      EXPECT_NE(licence.find('\n'), std::string::npos) << name << " has no text";
      defined.insert(name);
    }
  }
  // Comparing the sets catches both mistakes: a licence named without its own paragraph, and a
  // licence paragraph that no "Files" paragraph names.
  EXPECT_EQ(named, defined);

  // Each recording is in a paragraph of its source's licence, and so is
  // each font; the game's own sounds fall under "Files: *".
  for (const auto& [name, sound] : manifest.at("sounds").items()) {
    const std::string file = "sounds/" + name + "." + sound.at("format").get<std::string>();
    if (sound.at("source").contains("recording")) {
      ASSERT_EQ(licence_of_file.count(file), 1u) << file;
      EXPECT_EQ(licence_of_file.at(file), "CC-BY-SA-3.0") << file;
    } else {
      // The "*" pattern is stored as a plain key and not expanded, so a sound covered only by it
      // has no entry of its own.
      EXPECT_EQ(licence_of_file.count(file), 0u) << file << " is the game's own";
    }
  }
  for (const auto& [name, font] : manifest.at("fonts").items()) {
    ASSERT_EQ(licence_of_file.count("fonts/" + name + ".ttf"), 1u) << name;
    EXPECT_EQ(licence_of_file.at("fonts/" + name + ".ttf"), "OFL-1.1");
  }
  EXPECT_EQ(licence_of_file.at("sprites/spr_horse.png"), "CC-BY-4.0");
}

}  // namespace

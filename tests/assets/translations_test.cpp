// The grown-ups' words in every language: the catalogue reader and the
// translation of a picture's words, that every catalogue translates every
// word the pictures carry, and that the build drew each language's pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "assets/asset_files.h"
#include "catalogue.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = TOYPHONE_SOURCE_DIR;
const fs::path kOut = TOYPHONE_ASSETS_DIR;
const fs::path kWork = TOYPHONE_ASSET_WORK_DIR;

std::vector<std::string> languages() {
  std::vector<std::string> out;
  std::istringstream in(asset_files::read_text(kSource / "po" / "LINGUAS"));
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') out.push_back(line);
  return out;
}

// The msgids of a PO file, the header's empty one left out.
std::set<std::string> msgids(const fs::path& po) {
  static const std::regex id_re("^msgid \"(.*)\"$");
  std::set<std::string> out;
  std::istringstream in(asset_files::read_text(po));
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_match(line, m, id_re) && !m[1].str().empty()) out.insert(m[1].str());
  }
  return out;
}

// The words of each <text> element of an SVG.
std::vector<std::string> texts(const std::string& svg) {
  static const std::regex text_re("<text\\b[^>]*>([^<]*)</text>");
  std::vector<std::string> out;
  for (std::sregex_iterator it(svg.begin(), svg.end(), text_re), end; it != end; ++it) out.push_back((*it)[1]);
  return out;
}

// Ten pixels a character, whatever the font.
double ten_a_letter(const std::string&, bool, double, const std::string& text) {
  return 10.0 * double(toyart::utf8_length(text));
}

TEST(Catalogue, ReadsAPoFileAsGettextDoes) {
  const toyart::Catalogue cat = toyart::Catalogue::from_po(
      "# a comment\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Language: ru\\n\"\n"
      "\"X-Toyphone-Font-Family: Comfortaa\\n\"\n"
      "\n"
      "#. a note for translators\n"
      "msgid \"Back\"\n"
      "msgstr \"Назад\"\n"
      "\n"
      "msgid \"\"\n"
      "\"A long \"\n"
      "\"text\"\n"
      "msgstr \"\"\n"
      "\"Длинный \"\n"
      "\"текст\"\n"
      "\n"
      "#, fuzzy\n"
      "msgid \"Yes\"\n"
      "msgstr \"Нет\"\n"
      "\n"
      "msgid \"No\"\n"
      "msgstr \"\"\n"
      "\n"
      "msgid \"Say \\\"hi\\\"\"\n"
      "msgstr \"Скажи \\\"привет\\\"\"\n");
  EXPECT_EQ(cat.font_family(), "Comfortaa");
  EXPECT_EQ(cat("Back"), "Назад");
  EXPECT_EQ(cat("A long text"), "Длинный текст");
  EXPECT_EQ(cat("Yes"), "Yes") << "a fuzzy entry is no translation";
  EXPECT_EQ(cat("No"), "No") << "an empty msgstr is no translation";
  EXPECT_EQ(cat("Say \"hi\""), "Скажи \"привет\"");
  EXPECT_EQ(cat("Credits"), "Credits");
  EXPECT_EQ(cat.size(), 3u);
  EXPECT_THROW(toyart::Catalogue::from_po("msgid \"a\"\nmsgstr b\n"), std::runtime_error);
  EXPECT_THROW(toyart::Catalogue::from_po("msgstr \"b\"\n"), std::runtime_error);
}

TEST(Catalogue, TranslatesAPicturesWordsAndShrinksThemToTheirPlace) {
  const toyart::Catalogue cat = toyart::Catalogue::from_po(
      "msgid \"\"\nmsgstr \"X-Toyphone-Font-Family: Comfortaa\\n\"\n\n"
      "msgid \"Back\"\nmsgstr \"Назад\"\n\n"
      "msgid \"Our other apps\"\nmsgstr \"Наши приложения\"\n\n"
      "msgid \"Fish & chips\"\nmsgstr \"Рыба <и> картошка\"\n");
  const std::string svg =
      "<svg><text x=\"10\" y=\"50\" font-family=\"Comic Neue\" font-size=\"30\" data-fit=\"100\">Back</text>"
      "<text x=\"10\" y=\"50\" font-family=\"Comic Neue\" font-size=\"30\"\n   data-fit=\"75\">Our other apps</text>"
      "<text y=\"1\" font-family=\"Comic Neue\" font-size=\"30\"> Fish &amp; chips </text>"
      "<text font-family=\"Comic Neue\">×2</text></svg>";
  const std::string out = toyart::translate_svg(svg, cat, ten_a_letter);
  const std::vector<std::string> words = texts(out);
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[0], "Назад");
  EXPECT_EQ(words[1], "Наши приложения");
  EXPECT_EQ(words[2], "Рыба &lt;и&gt; картошка");
  EXPECT_EQ(words[3], "×2") << "words without a translation stay";
  // 5 letters at 10 px fit in 100 px: the size stays; 15 in 75 px: half the
  // size, on the same middle line.
  EXPECT_NE(out.find("font-family=\"Comfortaa\" font-size=\"30\" data-fit=\"100\">Назад"), std::string::npos) << out;
  EXPECT_NE(out.find("y=\"44.75\" font-family=\"Comfortaa\" font-size=\"15\""), std::string::npos) << out;
  EXPECT_NE(out.find("<text font-family=\"Comic Neue\">×2"), std::string::npos) << "untranslated words keep their font";
}

// Every catalogue translates every word of the template, no more, and every
// word on a picture marked as translated is in the template.
TEST(Translations, EveryLanguageTranslatesEveryWordThePicturesCarry) {
  const std::set<std::string> wanted = msgids(kSource / "po" / "toyphone.pot");
  ASSERT_GE(languages().size(), 9u);
  for (const std::string& lang : languages()) {
    SCOPED_TRACE(lang);
    const fs::path po = kSource / "po" / (lang + ".po");
    EXPECT_EQ(msgids(po), wanted);
    const toyart::Catalogue cat = toyart::Catalogue::from_po(asset_files::read_text(po));
    EXPECT_EQ(cat.size(), wanted.size()) << "an entry is empty or fuzzy";
  }
  const auto manifest = nlohmann::json::parse(asset_files::read_text(kOut / "manifest.json"));
  int pictures = 0;
  for (const auto& [name, s] : manifest.at("sprites").items()) {
    if (!s.value("translated", false)) continue;
    const int frames = s.value("frames", 1);
    for (int f = 0; f < frames; ++f) {
      const std::string stem = frames == 1 ? name : name + "_" + std::to_string(f);
      for (const std::string& words : texts(asset_files::read_text(kWork / "svg" / (stem + ".svg")))) {
        const bool has_letters = std::regex_search(words, std::regex("[A-Za-z]{2}"));
        // The credits lines come from the credits file, translated by paragraph.
        if (has_letters && !wanted.count(words) && name != "bg_credits") ADD_FAILURE() << stem << ": " << words;
      }
      ++pictures;
    }
  }
  EXPECT_GE(pictures, 10);
}

// Each language has its own copy of each picture with words, at both sizes
// and the same size as the English one, and in its own words.
TEST(Translations, TheBuildDrawsEachLanguagesPictures) {
  const auto manifest = nlohmann::json::parse(asset_files::read_text(kOut / "manifest.json"));
  for (const std::string& lang : languages()) {
    SCOPED_TRACE(lang);
    const toyart::Catalogue cat =
        toyart::Catalogue::from_po(asset_files::read_text(kSource / "po" / (lang + ".po")));
    std::string credits;
    for (const auto& [name, s] : manifest.at("sprites").items()) {
      if (!s.value("translated", false)) continue;
      const int frames = s.value("frames", 1);
      for (int f = 0; f < frames; ++f) {
        const std::string stem = frames == 1 ? name : name + "_" + std::to_string(f);
        for (const char* size : {"", "1x/"}) {
          const auto english = asset_files::png_size(kOut / "sprites" / size / (stem + ".png"));
          const auto translated = asset_files::png_size(kOut / "sprites" / lang / size / (stem + ".png"));
          ASSERT_TRUE(english && translated) << stem;
          EXPECT_EQ(translated->width, english->width);
          EXPECT_EQ(translated->height, english->height);
        }
        const std::string shown = asset_files::read_text(kWork / "svg" / lang / (stem + ".svg"));
        if (name == "bg_credits") {
          credits += shown;
          continue;
        }
        for (const std::string& words : texts(asset_files::read_text(kWork / "svg" / (stem + ".svg")))) {
          if (cat(words) != words) {
            EXPECT_NE(shown.find(">" + cat(words) + "<"), std::string::npos) << words;
          }
        }
      }
    }
    // The credits pages, their lines joined: each heading in this language.
    std::string flow;
    for (const std::string& line : texts(credits)) flow += line;
    std::erase(flow, ' ');
    for (const auto& [key, source] : manifest.at("third_party").items()) {
      std::string heading = cat(source.at("what").get<std::string>());
      std::erase(heading, ' ');
      EXPECT_NE(flow.find(heading), std::string::npos) << key;
    }
  }
}

// The desktop entry and the AppStream metadata carry each language's words,
// merged in by msgfmt from the same catalogues, and each language has a
// manual page whose name line is in it.
TEST(Translations, TheDesktopEntryTheMetadataAndTheManualPageSpeakEveryLanguage) {
  const fs::path packaging = fs::path(TOYPHONE_BUILD_DIR) / "packaging";
  const std::string desktop = asset_files::read_text(packaging / (std::string(TOYPHONE_APP_ID) + ".desktop"));
  const std::string metainfo = asset_files::read_text(packaging / (std::string(TOYPHONE_APP_ID) + ".metainfo.xml"));
  ASSERT_FALSE(desktop.empty());
  ASSERT_FALSE(metainfo.empty());
  for (const std::string& lang : languages()) {
    SCOPED_TRACE(lang);
    const toyart::Catalogue cat =
        toyart::Catalogue::from_po(asset_files::read_text(kSource / "po" / (lang + ".po")));
    for (const char* key : {"GenericName", "Comment", "Keywords"})
      EXPECT_NE(desktop.find(std::string(key) + "[" + lang + "]="), std::string::npos) << key;
    const std::string summary = cat("A toy telephone for small children");
    EXPECT_NE(metainfo.find("<summary xml:lang=\"" + lang + "\">" + summary + "</summary>"), std::string::npos);
    EXPECT_NE(metainfo.find("<p xml:lang=\"" + lang + "\">"), std::string::npos);
    const std::string man = asset_files::read_text(packaging / "man" / lang / "toyphone.6.in");
    EXPECT_NE(man.find("\n.SH NAME\ntoyphone \\- " + cat("a toy telephone for small children") + "\n"), std::string::npos)
        << man.substr(0, 120);
  }
}

}  // namespace

#pragma once
// A translation catalogue read from a gettext PO file, and the translation
// of an SVG's words with it. Every <text> element whose words are a msgid
// of the catalogue gets that entry's msgstr; the catalogue's header field
// "X-Toyphone-Font-Family" names the font family its language is drawn in
// when the game's own font lacks its letters (Comic Neue has no Cyrillic).
// A <text> element with data-fit="W" is made smaller where the translation
// would be wider than W pixels, so no word runs over its button.
#include <functional>
#include <map>
#include <string>

namespace toyart {

class Catalogue {
 public:
  Catalogue() = default;                     // translates nothing
  static Catalogue from_po(const std::string& text);  // throws std::runtime_error on a malformed file

  // The translation of `msgid`, or `msgid` itself where there is none.
  std::string operator()(const std::string& msgid) const;
  // "" when the language is drawn in the game's own font.
  const std::string& font_family() const { return font_family_; }
  size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, std::string> entries_;
  std::string font_family_;
};

// The number of characters (code points) of UTF-8 text.
size_t utf8_length(const std::string& text);

// The width in pixels of `text` set in `family` (bold or not) at `size`
// pixels; throws std::runtime_error when the font cannot be found.
using TextMeasure = std::function<double(const std::string& family, bool bold, double size, const std::string& text)>;

std::string translate_svg(const std::string& svg, const Catalogue& catalogue, const TextMeasure& measure);

}  // namespace toyart

#pragma once
// A translation catalogue read from a gettext PO file: msgid to msgstr,
// fuzzy and empty entries left out, and the header field
// "X-Toyphone-Font-Family" that names the font family a language is drawn
// in when the game's own font lacks its letters. The asset build translates
// the pictures' words with it; the window its few words of its own.
#include <map>
#include <string>

namespace toy {

class PoCatalogue {
 public:
  PoCatalogue() = default;  // translates nothing
  static PoCatalogue from_po(const std::string& text);  // throws std::runtime_error on a malformed file

  // The translation of `msgid`, or `msgid` itself where there is none.
  std::string operator()(const std::string& msgid) const;
  // "" when the language is drawn in the game's own font.
  const std::string& font_family() const { return font_family_; }
  size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, std::string> entries_;
  std::string font_family_;
};

}  // namespace toy

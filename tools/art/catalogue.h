#pragma once
// The translation of an SVG's words with a gettext catalogue. Every <text>
// element whose words are a msgid of the catalogue gets that entry's msgstr;
// the catalogue's header field
// "X-Toyphone-Font-Family" names the font family its language is drawn in
// when the game's own font lacks its letters (Comic Neue has no Cyrillic).
// A <text> element with data-fit="W" is made smaller where the translation
// would be wider than W pixels, so no word runs over its button.
#include <functional>
#include <string>

#include "engine/po_catalogue.h"

namespace toyart {

// The catalogue reader is the game's own (src/engine/po_catalogue.h).
using Catalogue = toy::PoCatalogue;

// The number of characters (code points) of UTF-8 text.
size_t utf8_length(const std::string& text);

// The width in pixels of `text` set in `family` (bold or not) at `size`
// pixels; throws std::runtime_error when the font cannot be found.
using TextMeasure = std::function<double(const std::string& family, bool bold, double size, const std::string& text)>;

std::string translate_svg(const std::string& svg, const Catalogue& catalogue, const TextMeasure& measure);

}  // namespace toyart

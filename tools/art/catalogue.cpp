/*
 * Rewrites the text elements of an SVG one at a time and copies everything between them unchanged.
 * For each, the words are looked up first, then the font family is set, and only then is the width
 * measured, since it depends on both.
 */
#include "catalogue.h"

#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "xml_text.h"

namespace toyart {
namespace {

std::string trimmed(const std::string& text) {
  const auto b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

// Replaces the attribute where the tag has it; otherwise drops the closing ">" and appends the
// attribute before a new one.
std::string set_attr(const std::string& tag, const std::string& name, const std::string& value) {
  const std::regex re("\\b" + name + "=\"[^\"]*\"");
  if (std::regex_search(tag, re)) return std::regex_replace(tag, re, name + "=\"" + value + "\"");
  return tag.substr(0, tag.size() - 1) + " " + name + "=\"" + value + "\">";
}

std::string get_attr(const std::string& tag, const std::string& name) {
  const std::regex re("\\b" + name + "=\"([^\"]*)\"");
  std::smatch m;
  return std::regex_search(tag, m, re) ? m[1].str() : "";
}

}  // namespace

size_t utf8_length(const std::string& text) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts once.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string translate_svg(const std::string& svg, const Catalogue& catalogue, const TextMeasure& measure) {
  // The content may hold no "<", so a text element with nested elements does not match and is
  // copied as it is.
  static const std::regex text_re("(<text\\b[^>]*>)([^<]*)</text>");
  std::string out;
  auto last = svg.cbegin();
  for (std::sregex_iterator it(svg.begin(), svg.end(), text_re), end; it != end; ++it) {
    out.append(last, (*it)[0].first);
    last = (*it)[0].second;
    std::string tag = (*it)[1].str();
    const std::string words = trimmed(xml_unescaped((*it)[2].str()));
    const std::string translated = catalogue(words);
    if (!catalogue.font_family().empty() && translated != words)
      tag = set_attr(tag, "font-family", catalogue.font_family());
    // An element with data-fit must also have a numeric font-size, or std::stod throws; y is
    // needed only when the text is too wide.
    if (const std::string fit = get_attr(tag, "data-fit"); !fit.empty()) {
      const double size = std::stod(get_attr(tag, "font-size"));
      const double wide =
          measure(get_attr(tag, "font-family"), get_attr(tag, "font-weight") == "bold", size, translated);
      if (wide > std::stod(fit)) {
        // Smaller letters on the same middle line: the baseline rises by
        // the drop of half a capital's height.
        const double less = size * std::stod(fit) / wide;
        std::ostringstream font_size, y;
        font_size << less;
        y << std::stod(get_attr(tag, "y")) - 0.35 * (size - less);
        tag = set_attr(set_attr(tag, "font-size", font_size.str()), "y", y.str());
      }
    }
    out += tag + xml_escaped(translated) + "</text>";
  }
  out.append(last, svg.cend());
  return out;
}

}  // namespace toyart

/*
 * Expands a template by plain text search, without an XML parser. Both passes copy the text
 * between matches as it stands and throw on a missing parameter or required attribute instead of
 * leaving a gap. Parameters have to be filled in first when they supply attributes of a twemoji
 * element, because those are read as final values.
 */
#include "compose.h"

#include <regex>
#include <stdexcept>

namespace toyart {
namespace {

std::string attr(const std::string& tag, const std::string& name, const std::string& fallback) {
  const std::regex re("\\b" + name + "\\s*=\\s*\"([^\"]*)\"");
  std::smatch m;
  if (std::regex_search(tag, m, re)) return m[1];
  // An empty fallback marks the attribute as required, so optional ones pass a non-empty default
  // such as "-" or "0".
  if (fallback.empty()) throw std::runtime_error("<twemoji> element needs " + name + ": " + tag);
  return fallback;
}

// The inside of the <svg> element; every Twemoji file draws on a 36x36 grid.
std::string inner_shapes(const std::string& svg, const std::string& code) {
  // Starting from "<svg" skips an XML declaration or comment ahead of it, whose ">" would
  // otherwise be taken for the end of the opening tag.
  const auto open = svg.find("<svg");
  const auto body = open == std::string::npos ? open : svg.find('>', open);
  const auto close = svg.rfind("</svg>");
  if (body == std::string::npos || close == std::string::npos || close < body)
    throw std::runtime_error("Twemoji " + code + " is not an SVG file");
  return svg.substr(body + 1, close - body - 1);
}

}  // namespace

std::string substitute(const std::string& text, const Params& params) {
  std::string out;
  std::size_t pos = 0;
  for (;;) {
    const auto open = text.find("{{", pos);
    if (open == std::string::npos) break;
    const auto close = text.find("}}", open);
    if (close == std::string::npos) throw std::runtime_error("unclosed {{ in template");
    const std::string key = text.substr(open + 2, close - open - 2);
    const auto it = params.find(key);
    if (it == params.end()) throw std::runtime_error("template parameter not given: " + key);
    out += text.substr(pos, open - pos);
    out += it->second;
    // Moves past the placeholder in the template, so a {{ inside a substituted value is not
    // expanded. In "a{{x}}b" the key is "x" and the search resumes at 6, the "b".
    pos = close + 2;
  }
  return out + text.substr(pos);
}

std::string expand_twemoji(const std::string& text, const EmojiLoader& load) {
  static const std::regex tag_re("<twemoji\\b[^>]*/>");
  static const std::regex fill_re("fill=\"[^\"]*\"");
  std::string out;
  auto last = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), tag_re), end; it != end; ++it) {
    const std::string tag = it->str();
    const std::string code = attr(tag, "code", "");
    const double size = std::stod(attr(tag, "size", ""));
    std::string shapes = inner_shapes(load(code), code);
    const std::string fill = attr(tag, "fill", "-");
    // Recolours only the fill attributes already present, "none" included; a shape without one is
    // left alone.
    if (fill != "-") shapes = std::regex_replace(shapes, fill_re, "fill=\"" + fill + "\"");
    const std::string rotate = attr(tag, "rotate", "0");
    out.append(last, (*it)[0].first);
    // SVG applies the rightmost transform first: the picture turns about (18, 18), the middle of
    // its grid, then is scaled and moved. A size of 72 gives a scale of 2.
    out += "<g transform=\"translate(" + attr(tag, "x", "") + " " + attr(tag, "y", "") + ") scale(" +
           std::to_string(size / 36.0) + ") rotate(" + rotate + " 18 18)\">" + shapes + "</g>";
    last = (*it)[0].second;
  }
  out.append(last, text.cend());
  return out;
}

}  // namespace toyart

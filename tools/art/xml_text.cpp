/*
 * Swaps markup characters for entities and back: escaping builds a new string character by
 * character, unescaping replaces in place, one entity at a time.
 */
#include "xml_text.h"

#include <utility>

namespace toyart {

std::string xml_unescaped(const std::string& text) {
  // &amp; is decoded last, so &amp;lt; ends as &lt; and not as <.
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  std::string out = text;
  for (const auto& [entity, plain] : kEntities)
    for (size_t at = out.find(entity); at != std::string::npos; at = out.find(entity, at + 1))
      out.replace(at, std::string(entity).size(), plain);
  return out;
}

std::string xml_escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

}  // namespace toyart

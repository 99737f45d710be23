#pragma once
// Text put into and read out of the SVG pictures: the three characters that
// would end a text element or start an entity, either way.
#include <string>

namespace toyart {

std::string xml_escaped(const std::string& text);
std::string xml_unescaped(const std::string& text);

}  // namespace toyart

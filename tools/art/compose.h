#pragma once
// Fills in one of our SVG templates: {{name}} parameters are substituted,
// then each <twemoji code=".." x=".." y=".." size=".."/> element is replaced
// by that Twemoji picture's shapes, placed and scaled (and, with fill="..",
// recoloured in one colour, e.g. a white receiver on a green button).
#include <functional>
#include <map>
#include <string>

namespace toyart {

using Params = std::map<std::string, std::string>;
// Returns the text of the Twemoji SVG for a code point name such as "1f434";
// throws std::runtime_error when it is not installed.
using EmojiLoader = std::function<std::string(const std::string& code)>;

std::string substitute(const std::string& text, const Params& params);  // throws on a {{name}} left unset
std::string expand_twemoji(const std::string& text, const EmojiLoader& load);

}  // namespace toyart

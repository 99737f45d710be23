#pragma once
// Reading and changing one value in the text of an INI file: "[section]"
// lines open a section, "key=value" lines set a key, ";" and "#" start
// comment lines. Keys and sections match exactly, spaces around them aside.
#include <optional>
#include <string>
#include <string_view>

namespace toy {

// The value of `key` in `section`, trimmed; nothing when absent.
std::optional<std::string> ini_value(std::string_view text, std::string_view section, std::string_view key);
// The text with `key` in `section` set to `value`; the section and the key
// are added when missing, every other line stays as it was.
std::string ini_with_value(std::string_view text, std::string_view section, std::string_view key,
                           std::string_view value);
// A number as the INI writer puts it: whole numbers without a fraction.
std::string ini_number_text(double value);

}  // namespace toy

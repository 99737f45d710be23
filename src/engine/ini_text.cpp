/*
 * Looks up or rewrites one setting by walking INI text line by line. Both entry points cut the
 * text with lines_of, follow the current section through section_of and split settings with
 * key_value. The helpers pass around views into the caller's text, while the results are strings
 * of their own and may outlive it.
 */
#include "engine/ini_text.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace toy {

namespace {

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    // The last line may lack its newline. Text that ends in one yields no extra empty line after
    // it.
    if (end == std::string_view::npos) {
      out.push_back(text.substr(start));
      break;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// The section a "[name]" line opens, or nothing for any other line.
std::optional<std::string_view> section_of(std::string_view line) {
  line = trim(line);
  // The length test keeps a lone "[" from counting as both brackets.
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return trim(line.substr(1, line.size() - 2));
}

// The key and value of a "key=value" line.
bool key_value(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::string_view t = trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '#') return false;
  // Only the first "=" splits, so "k=a=b" gives the key "k" and the value "a=b".
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = trim(t.substr(0, eq));
  value = trim(t.substr(eq + 1));
  return true;
}

}  // namespace

std::optional<std::string> ini_value(std::string_view text, std::string_view section, std::string_view key) {
  bool inside = false;
  for (std::string_view line : lines_of(text)) {
    if (auto s = section_of(line)) {
      inside = *s == section;
      continue;
    }
    std::string_view k, v;
    if (inside && key_value(line, k, v) && k == key) {
      // A value in double quotes, as some writers put numbers, is the text inside them.
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
      return std::string(v);
    }
  }
  return std::nullopt;
}

std::string ini_with_value(std::string_view text, std::string_view section, std::string_view key,
                           std::string_view value) {
  const std::string setting = std::string(key) + "=" + std::string(value);
  std::vector<std::string> out;
  bool inside = false;
  bool section_seen = false;
  bool done = false;
  for (std::string_view line : lines_of(text)) {
    if (auto s = section_of(line)) {
      // A header closes the section before it, so a key still missing there goes in just above the
      // new header, where it belongs to the wanted section.
      if (inside && !done) {
        out.push_back(setting);  // the key was missing from its section
        done = true;
      }
      inside = *s == section;
      section_seen = section_seen || inside;
      out.emplace_back(line);
      continue;
    }
    std::string_view k, v;
    if (inside && !done && key_value(line, k, v) && k == key) {
      out.push_back(setting);
      done = true;
      continue;
    }
    out.emplace_back(line);
  }
  // If the section was seen and the key is still not written, the section runs to the end of the
  // text, so appending lands inside it.
  if (!done) {
    if (!section_seen) out.push_back("[" + std::string(section) + "]");
    out.push_back(setting);
  }
  std::string joined;
  for (const auto& line : out) joined += line + "\n";
  return joined;
}

std::string ini_number_text(double value) {
  char buf[64];
  // 3.0 becomes "3". Fractions, huge values, infinities and NaN take the other branch, whose 17
  // significant digits are enough to read the same finite double back.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", value);
  } else {
    std::snprintf(buf, sizeof buf, "%.17g", value);
  }
  return buf;
}

}  // namespace toy

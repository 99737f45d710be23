#include "promo/json_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace toy {

namespace {

std::optional<double> decimal_number(const std::string& text) {
  // Plain decimal only: "inf", "nan" and hex texts are not counts.
  if (text.empty() || text.find_first_not_of("+-0123456789.eE") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Whether arrays and objects in `text` nest deeper than `limit`, counted
// without recursion and outside strings, the way the JSON reader will see
// them. A text cut short or otherwise broken is left to the reader.
bool nests_deeper_than(const std::string& text, int limit) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<JsonObject> json_object(const std::string& text) {
  // Writing, comparing and copying a JSON value recurse once a level: a
  // value from outside nested thousands deep would use up the stack. Such a
  // text is refused before it is read, so no deep value ever exists.
  if (nests_deeper_than(text, kMaxJsonDepth)) return std::nullopt;
  JsonObject doc = JsonObject::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  return doc;
}

std::optional<double> number_member(const JsonObject& object, const std::string& key) {
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  if (it->is_number()) {
    const double v = it->get<double>();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
  }
  if (it->is_string()) return decimal_number(it->get<std::string>());
  return std::nullopt;
}

std::optional<std::string> text_member(const JsonObject& object, const std::string& key) {
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer() || it->is_number_unsigned()) return it->dump();
  if (it->is_number()) return number_text(it->get<double>());
  return it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string number_text(double value) {
  char buf[64];
  if (value == std::floor(value) && std::fabs(value) < 1e15)
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
  else
    std::snprintf(buf, sizeof buf, "%.15g", value);
  return buf;
}

JsonObject json_number(double value) {
  if (value == std::floor(value) && std::fabs(value) < 1e15) return static_cast<long long>(value);
  return value;
}

std::string json_line(const JsonObject& object) {
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace toy

/*
 * Encodes byte by byte; the unsigned loop variable keeps isalnum defined and both table indexes
 * within 0 to 15: byte 0xE9 becomes "%E9".
 */
#include "promo/query.h"

#include <cctype>

namespace toy {

std::string query_value(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (unsigned char c : value) {
    if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace toy

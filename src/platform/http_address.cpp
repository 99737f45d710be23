/*
 * Scans every byte for blanks and control characters first, then matches the scheme in either
 * letter case.
 */
#include "platform/http_address.h"

namespace toy {

bool fetchable_http_url(const std::string& url) {
  for (const char c : url) {
    // Without the cast, bytes from 0x80 up could be negative and be refused as controls.
    const auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b == 0x7f) return false;
  }
  auto starts_with = [&url](const char* scheme) {
    size_t i = 0;
    for (; scheme[i]; ++i) {
      if (i >= url.size()) return false;
      const char c = url[i];
      const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      if (lower != scheme[i]) return false;
    }
    return url.size() > i;  // something after "://"
  };
  return starts_with("http://") || starts_with("https://");
}

}  // namespace toy

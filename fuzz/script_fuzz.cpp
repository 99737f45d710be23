// libFuzzer target: the headless runner's script parser (src/platform/script.*).
//
// Whatever the bytes, parsing ends without a memory error, undefined
// behaviour or an exception; reading the same bytes from a stream in pieces
// of any size gives the same script or the same error; and an error names a
// line of the script and quotes it only briefly, in printable ASCII.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "platform/script.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the stream's piece size; the rest is the script.
  const size_t piece = size_t(data[0] % 17) + 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const auto whole = toy::parse_script(text);
  std::istringstream in{std::string(text)};
  const auto pieces = toy::read_script(in, piece);
  check(whole.index() == pieces.index());

  if (const auto* err = std::get_if<toy::ScriptError>(&whole)) {
    const auto& other = std::get<toy::ScriptError>(pieces);
    check(err->line == other.line && err->message == other.message);
    int64_t lines = 1;
    for (char c : text) lines += c == '\n';
    check(err->line >= 1 && err->line <= lines);
    check(err->message.size() <= 400);
    for (char c : err->message) check(c >= 0x20 && c < 0x7f);
  } else {
    check(std::get<toy::Script>(whole) == std::get<toy::Script>(pieces));
  }
  return 0;
}

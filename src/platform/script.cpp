#include "platform/script.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <string>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/world.h"

namespace toy {

void Script::apply(int64_t frame, Input& input) const {
  auto it = by_frame_.find(frame);
  if (it == by_frame_.end()) return;
  for (const ScriptEvent& ev : it->second) {
    switch (ev.kind) {
      case ScriptEvent::Kind::touch_down:
        input.touch_down(ev.point, ev.x, ev.y);
        break;
      case ScriptEvent::Kind::touch_move:
        input.touch_move(ev.point, ev.x, ev.y);
        break;
      case ScriptEvent::Kind::touch_up:
        input.touch_up(ev.point);
        break;
      case ScriptEvent::Kind::key_down:
        input.key_down(ev.point);
        break;
      case ScriptEvent::Kind::key_up:
        input.key_up(ev.point);
        break;
    }
  }
}

const std::vector<AsyncEvent>* Script::async_before(int64_t frame) const {
  auto it = async_by_frame_.find(frame);
  return it == async_by_frame_.end() ? nullptr : &it->second;
}

bool Script::operator==(const Script& other) const {
  if (by_frame_ != other.by_frame_ || async_by_frame_.size() != other.async_by_frame_.size()) return false;
  for (auto a = async_by_frame_.begin(), b = other.async_by_frame_.begin(); a != async_by_frame_.end(); ++a, ++b) {
    if (a->first != b->first || a->second.size() != b->second.size()) return false;
    for (size_t i = 0; i < a->second.size(); ++i)
      if (trace_line(a->second[i]) != trace_line(b->second[i])) return false;
  }
  return true;
}

bool ScriptInput::feed(World& world) {
  const int64_t next = world.frame() + 1;
  script_.apply(next, world.input());
  if (const auto* events = script_.async_before(next))
    for (const AsyncEvent& ev : *events) world.post(ev);
  return true;
}

namespace {

bool to_int(std::string_view s, int64_t& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads all of [begin, end), already checked to be a plain decimal number,
// as a double: std::errc() when read, result_out_of_range when too large or
// too small for one.
std::errc read_decimal(const char* begin, const char* end, double& v) {
#if defined(__cpp_lib_to_chars)
  const auto [p, ec] = std::from_chars(begin, end, v, std::chars_format::general);
  if (ec == std::errc() && p != end) return std::errc::invalid_argument;
  return ec;
#else
  // A standard library without from_chars for floating point (emscripten's):
  // strtod, whose C locale, the only one such a program has, writes the
  // point as ".".
  const std::string text(begin, end);
  char* stop = nullptr;
  errno = 0;
  v = std::strtod(text.c_str(), &stop);
  if (stop != text.c_str() + text.size()) return std::errc::invalid_argument;
  return errno == ERANGE ? std::errc::result_out_of_range : std::errc();
#endif
}

// A plain decimal number: [+-] digits [. digits] [e|E [+-] digits], with
// digits on at least one side of the point. Nothing else: no "nan", "inf",
// hex or blanks. A number too small for a double is 0; too large, refused.
bool to_double(std::string_view s, double& out) {
  size_t i = 0;
  const bool negative = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const size_t int_start = i;
  while (i < s.size() && is_digit(s[i])) ++i;
  const size_t int_digits = i - int_start;
  size_t frac_start = i, frac_digits = 0;
  if (i < s.size() && s[i] == '.') {
    frac_start = ++i;
    while (i < s.size() && is_digit(s[i])) ++i;
    frac_digits = i - frac_start;
  }
  if (int_digits + frac_digits == 0) return false;
  const size_t mantissa_end = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t exp_start = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    if (i == exp_start) return false;
  }
  if (i != s.size()) return false;
  // from_chars takes no leading '+'.
  const size_t from = s[0] == '+' ? 1 : 0;
  double v = 0;
  const std::errc ec = read_decimal(s.data() + from, s.data() + s.size(), v);
  if (ec == std::errc()) {
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
  }
  if (ec != std::errc::result_out_of_range) return false;
  // Out of range: too large, or so small that it is 0. The decimal exponent
  // of the first significant digit tells which.
  int64_t exp10 = 0;
  size_t lead = int_start;
  while (lead < int_start + int_digits && s[lead] == '0') ++lead;
  if (lead < int_start + int_digits) {
    exp10 = static_cast<int64_t>(int_start + int_digits - lead) - 1;
  } else {
    size_t k = frac_start;
    while (k < frac_start + frac_digits && s[k] == '0') ++k;
    exp10 = -static_cast<int64_t>(k - frac_start) - 1;
  }
  int64_t written = 0;  // the exponent after 'e', saturated
  size_t e = mantissa_end;
  if (e < s.size()) {
    ++e;
    const bool minus = s[e] == '-';
    if (s[e] == '+' || s[e] == '-') ++e;
    for (; e < s.size(); ++e) written = std::min<int64_t>(written * 10 + (s[e] - '0'), int64_t(1) << 40);
    if (minus) written = -written;
  }
  if (exp10 + written >= 0) return false;
  out = negative ? -0.0 : 0.0;
  return true;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && blank(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !blank(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// The text of `line` after its first `words` words, without the blanks
// that lead and end it.
std::string text_after_words(std::string_view line, int words) {
  size_t at = 0;
  for (int i = 0; i < words; ++i) {
    while (at < line.size() && blank(line[at])) ++at;
    while (at < line.size() && !blank(line[at])) ++at;
  }
  while (at < line.size() && blank(line[at])) ++at;
  size_t end = line.size();
  while (end > at && blank(line[end - 1])) --end;
  return std::string(line.substr(at, end - at));
}

// "F push register|remote STATUS REST": REST runs to the line's end, "#"
// included, since a payload is JSON text.
std::string parse_push(int64_t frame, std::string_view line, Script& script) {
  const std::vector<std::string_view> w = words_of(line);
  const std::string_view type = w.size() > 2 ? w[2] : std::string_view();
  if (type != "register" && type != "remote") return "expected: F push register|remote STATUS REST";
  int64_t status = 0;
  if (w.size() < 4 || !to_int(w[3], status) || status < -1000000 || status > 1000000)
    return "the push status must be a whole number";
  PushEvent ev;
  ev.type = std::string(type);
  ev.status = static_cast<int>(status);
  std::string rest = text_after_words(line, 4);
  if (ev.status == 0)
    ev.error = std::move(rest);
  else if (type == "register")
    ev.reg_id = std::move(rest);
  else
    ev.data = std::move(rest);
  script.add_async(frame, std::move(ev));
  return "";
}

// Parses one non-empty line into `script`; returns an error message or "".
std::string parse_line(const std::vector<std::string_view>& w, std::string_view line, Script& script) {
  int64_t frame = 0;
  if (!to_int(w[0], frame) || frame < 1 || frame > kMaxFrame)
    return "the frame must be a whole number from 1 to " + std::to_string(kMaxFrame);
  if (w.size() < 2) return "missing event after the frame";
  const std::string verb(w[1]);
  auto point_of = [](std::string_view s, int& p) {
    int64_t v = 0;
    if (!to_int(s, v) || v < 0 || v >= Input::kTouchPoints) return false;
    p = static_cast<int>(v);
    return true;
  };
  using K = ScriptEvent::Kind;
  if (verb == "pause") {
    if (w.size() != 2) return "expected: F pause";
    script.add_async(frame, PauseReport{});
    return "";
  }
  if (verb == "push") return parse_push(frame, line, script);
  if (verb == "down" || verb == "move") {
    if (w.size() != 5) return "expected: F " + verb + " P X Y";
    ScriptEvent ev{verb == "down" ? K::touch_down : K::touch_move, 0, 0, 0};
    if (!point_of(w[2], ev.point)) return "the touch point must be 0 to 4";
    if (!to_double(w[3], ev.x) || !to_double(w[4], ev.y)) return "X and Y must be plain decimal numbers";
    script.add(frame, ev);
    return "";
  }
  if (verb == "up") {
    if (w.size() != 3) return "expected: F up P";
    ScriptEvent ev{K::touch_up, 0, 0, 0};
    if (!point_of(w[2], ev.point)) return "the touch point must be 0 to 4";
    script.add(frame, ev);
    return "";
  }
  if (verb == "tap") {
    if (w.size() != 4) return "expected: F tap X Y";
    ScriptEvent ev{K::touch_down, Input::kPrimary, 0, 0};
    if (!to_double(w[2], ev.x) || !to_double(w[3], ev.y)) return "X and Y must be plain decimal numbers";
    script.add(frame, ev);
    script.add(frame + 1, ScriptEvent{K::touch_up, Input::kPrimary, 0, 0});
    return "";
  }
  if (verb == "key") {
    if (w.size() < 3) return "expected: F key back|space";
    int code = 0;
    if (w[2] == "back") {
      code = kKeyBack;
    } else if (w[2] == "space") {
      code = kKeySpace;
    } else {
      return "unknown key " + quote_excerpt(w[2], 20) + " (back or space)";
    }
    if (w.size() == 3) {
      script.add(frame, ScriptEvent{K::key_down, code, 0, 0});
      script.add(frame + 1, ScriptEvent{K::key_up, code, 0, 0});
      return "";
    }
    if (w.size() == 4 && code == kKeyBack && (w[3] == "down" || w[3] == "up")) {
      script.add(frame, ScriptEvent{w[3] == "down" ? K::key_down : K::key_up, code, 0, 0});
      return "";
    }
    return code == kKeyBack ? "expected: F key back [down|up]" : "expected: F key space";
  }
  return "unknown event " + quote_excerpt(verb, 20);
}

// Takes a script in pieces of any size and parses it line by line, keeping
// no more than one line of it.
class ScriptReader {
 public:
  static constexpr size_t kQuoted = 60;  // bytes of a bad line in its message

  // False once the script is refused; error() says why.
  bool feed(std::string_view piece) {
    if (error_) return false;
    total_ += piece.size();
    while (!piece.empty()) {
      const size_t end = piece.find('\n');
      const std::string_view part = piece.substr(0, end);
      // One byte more may be the '\r' of a "\r\n" line end.
      if (pending_.size() + part.size() > kMaxScriptLineBytes + 1) {
        std::string start = pending_.substr(0, kQuoted + 1);
        start.append(part.substr(0, kQuoted + 1 - start.size()));
        return refuse(number_ + 1, too_long(start));
      }
      pending_.append(part);
      if (end == std::string_view::npos) break;
      if (!line_done()) return false;
      piece.remove_prefix(end + 1);
    }
    if (total_ > kMaxScriptBytes)
      return refuse(number_ + 1, "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB");
    return true;
  }
  // The end of the script: the last line needs no line end.
  std::variant<Script, ScriptError> finish() {
    if (!error_ && !pending_.empty()) line_done();
    if (error_) return *error_;
    return std::move(script_);
  }
  static std::string too_long(std::string_view start) {
    return "the line is longer than " + std::to_string(kMaxScriptLineBytes) + " bytes: " + quote_excerpt(start, kQuoted);
  }
  bool refuse(int64_t line, std::string message) {
    if (!error_) error_ = ScriptError{line, std::move(message)};
    return false;
  }

 private:
  bool line_done() {
    ++number_;
    std::string_view line = pending_;
    if (number_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);  // a byte-order mark
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxScriptLineBytes) {
      refuse(number_, too_long(line));
      pending_.clear();
      return false;
    }
    const std::vector<std::string_view> w = words_of(line.substr(0, line.find('#')));
    if (!w.empty()) {
      const std::string problem = parse_line(w, line, script_);
      if (!problem.empty()) {
        refuse(number_, problem + ": " + quote_excerpt(line));
        pending_.clear();
        return false;
      }
    }
    pending_.clear();
    return true;
  }

  Script script_;
  std::string pending_;  // the line being read, up to its line end
  int64_t number_ = 0;   // lines finished
  uint64_t total_ = 0;
  std::optional<ScriptError> error_;
};

}  // namespace

std::string quote_excerpt(std::string_view text, size_t max) {
  static const char* hex = "0123456789abcdef";
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < max; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  out += '"';
  if (text.size() > max) out += "...";
  return out;
}

std::variant<Script, ScriptError> parse_script(std::string_view text) {
  ScriptReader reader;
  reader.feed(text);
  return reader.finish();
}

std::variant<Script, ScriptError> read_script(std::istream& in, size_t piece) {
  ScriptReader reader;
  std::vector<char> buf(std::max<size_t>(piece, 1));
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    const std::streamsize n = in.gcount();
    if (n > 0 && !reader.feed(std::string_view(buf.data(), static_cast<size_t>(n)))) return reader.finish();
    if (n <= 0) break;
  }
  if (in.bad()) reader.refuse(0, "the script cannot be read");
  return reader.finish();
}

}  // namespace toy

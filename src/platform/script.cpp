#include "platform/script.h"

#include <charconv>
#include <sstream>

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

bool ScriptInput::feed(World& world) {
  const int64_t next = world.frame() + 1;
  script_.apply(next, world.input());
  if (const auto* events = script_.async_before(next))
    for (const AsyncEvent& ev : *events) world.post(ev);
  return true;
}

namespace {

bool to_int(const std::string& s, int64_t& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

bool to_double(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// The text of `line` after its first `words` words, without the blanks
// that lead it.
std::string text_after_words(const std::string& line, int words) {
  size_t at = 0;
  for (int i = 0; i < words; ++i) {
    at = line.find_first_not_of(" \t", at);
    at = line.find_first_of(" \t", at);
    if (at == std::string::npos) return "";
  }
  const size_t start = line.find_first_not_of(" \t", at);
  if (start == std::string::npos) return "";
  std::string rest = line.substr(start);
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
  return rest;
}

// "F push register|remote STATUS REST": REST runs to the line's end, "#"
// included, since a payload is JSON text.
std::string parse_push(int64_t frame, const std::string& line, Script& script) {
  std::istringstream words(line);
  std::string f, verb, type, status_text;
  words >> f >> verb >> type >> status_text;
  if (type != "register" && type != "remote") return "expected: F push register|remote STATUS REST";
  int64_t status = 0;
  if (!to_int(status_text, status) || status < -1000000 || status > 1000000)
    return "the push status must be a whole number";
  PushEvent ev;
  ev.type = type;
  ev.status = static_cast<int>(status);
  const std::string rest = text_after_words(line, 4);
  if (ev.status == 0)
    ev.error = rest;
  else if (type == "register")
    ev.reg_id = rest;
  else
    ev.data = rest;
  script.add_async(frame, std::move(ev));
  return "";
}

// Parses one non-empty line into `script`; returns an error message or "".
std::string parse_line(const std::vector<std::string>& w, const std::string& line, Script& script) {
  int64_t frame = 0;
  if (!to_int(w[0], frame) || frame < 1) return "the frame must be a whole number from 1 on";
  if (w.size() < 2) return "missing event after the frame";
  const std::string& verb = w[1];
  auto point_of = [](const std::string& s, int& p) {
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
    if (!to_double(w[3], ev.x) || !to_double(w[4], ev.y)) return "X and Y must be numbers";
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
    if (!to_double(w[2], ev.x) || !to_double(w[3], ev.y)) return "X and Y must be numbers";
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
      return "unknown key '" + w[2] + "' (back or space)";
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
  return "unknown event '" + verb + "'";
}

}  // namespace

std::variant<Script, ScriptError> parse_script(std::string_view text) {
  Script script;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string body = line.substr(0, line.find('#'));
    std::istringstream words(body);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    const std::string problem = parse_line(w, line, script);
    if (!problem.empty()) return ScriptError{number, problem + ": \"" + line + "\""};
  }
  return script;
}

}  // namespace toy

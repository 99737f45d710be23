#pragma once
// Scripted input for headless runs: one event a line, "#" starts a comment.
//   F down P X Y     touch point P goes down at (X, Y) and stays down
//   F move P X Y     touch point P moves to (X, Y)
//   F up P           touch point P goes up
//   F tap X Y        touch 0 down in frame F, up in frame F+1
//   F key back down  the Back key held from frame F ...
//   F key back up    ... until this frame
//   F key back       the Back key held in frame F only
//   F key space      the space key pressed in frame F
//   F pause          the platform reports that the game was paused
//   F push register STATUS REST, F push remote STATUS REST
//                    a push event; REST (to the line's end) is the
//                    registration id, the payload, or with STATUS 0 the
//                    error text
// Pause and push events are delivered between frames F-1 and F.
//
// Limits: F is a whole number from 1 to kMaxFrame; X and Y are plain
// decimal numbers (an optional sign, digits, an optional fraction and
// exponent: no "nan", "inf" or hex); a line is at most kMaxLineBytes long
// (its line end aside) and a script at most kMaxBytes. A UTF-8 byte-order
// mark at the start is skipped. An error names the line and quotes at most
// a short part of it, with bytes that are not printable ASCII escaped.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/async_event.h"
#include "engine/frame.h"
#include "engine/input.h"

namespace toy {

struct ScriptEvent {
  enum class Kind { touch_down, touch_move, touch_up, key_down, key_up };
  Kind kind = Kind::touch_down;
  int point = 0;  // touch point, or key code for key events
  double x = 0;
  double y = 0;
  bool operator==(const ScriptEvent&) const = default;
};

class Script {
 public:
  void add(int64_t frame, ScriptEvent ev) { by_frame_[frame].push_back(ev); }
  // An event from outside, delivered just before `frame`.
  void add_async(int64_t frame, AsyncEvent ev) { async_by_frame_[frame].push_back(std::move(ev)); }
  // Applies the events of `frame` to the input state of that frame.
  void apply(int64_t frame, Input& input) const;
  // The events from outside that come just before `frame`.
  const std::vector<AsyncEvent>* async_before(int64_t frame) const;
  bool empty() const { return by_frame_.empty() && async_by_frame_.empty(); }
  // The same events in the same frames, in the same order.
  bool operator==(const Script& other) const;

 private:
  std::map<int64_t, std::vector<ScriptEvent>> by_frame_;
  std::map<int64_t, std::vector<AsyncEvent>> async_by_frame_;
};

// Feeds a world its frames' input from a script.
class ScriptInput : public FrameInput {
 public:
  explicit ScriptInput(const Script& script) : script_(script) {}
  bool feed(World& world) override;

 private:
  const Script& script_;
};

struct ScriptError {
  int64_t line = 0;  // 1-based; 0 for the script as a whole
  std::string message;
};

inline constexpr int64_t kMaxFrame = int64_t(1) << 40;
inline constexpr size_t kMaxScriptBytes = size_t(64) << 20;     // 64 MiB
inline constexpr size_t kMaxScriptLineBytes = size_t(64) << 10;  // 64 KiB

std::variant<Script, ScriptError> parse_script(std::string_view text);
// Reads and parses a script from a stream, `piece` bytes at a time: it
// stops at the first line that breaks a limit, however long the stream.
std::variant<Script, ScriptError> read_script(std::istream& in, size_t piece = 64 * 1024);

// At most `max` bytes of `text` in double quotes, for a message: bytes that
// are not printable ASCII as \xNN, and "..." when it was cut.
std::string quote_excerpt(std::string_view text, size_t max = 60);

}  // namespace toy

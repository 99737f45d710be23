#pragma once
// Things that happen outside the frame loop (a network request finishing, a
// push message, the platform pausing the game) arrive as plain values. The
// world queues them and hands them out between frames, one at a time, in
// the order they arrived. They carry ids and texts, never object pointers,
// so an event can never reach an object that has gone.
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace toy {

// A request of the HTTP service finished (or reported progress).
struct HttpCompletion {
  int id = -1;         // as returned when the request was started
  int status = 0;      // 0 done, negative failed, positive progress
  std::string result;  // a GET: the answer's text; a download: the stored file's name
  std::string url;     // the address that was asked for
};

// The platform's push service registered the device or delivered a message.
struct PushEvent {
  std::string type;    // "register" or "remote"; others are ignored
  int status = 0;      // 0 failed, anything else succeeded
  std::string error;   // what went wrong, when it failed
  std::string reg_id;  // "register": the registration id
  std::string data;    // "remote": the payload, a JSON object as text
};

// The game was sent to the background (or hidden) and has come back.
struct PauseReport {};

using AsyncEvent = std::variant<HttpCompletion, PushEvent, PauseReport>;

// The trace line of an event as it is delivered.
nlohmann::ordered_json trace_line(const AsyncEvent& event);

}  // namespace toy

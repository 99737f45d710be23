#pragma once
// Where the system's debug lines go besides the trace: the platform's debug
// output (a window run sends them to the log at debug priority, so a normal
// run stays quiet).
#include <string>

namespace toy {

class DebugLog {
 public:
  virtual ~DebugLog() = default;
  virtual void line(const std::string& text) = 0;
};

}  // namespace toy

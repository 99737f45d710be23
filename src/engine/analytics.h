#pragma once
// What the game asks of an analytics reporter: take an event name and its
// parameters text. The game never looks at what becomes of a report.
#include <string>

namespace toy {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void report(const std::string& event, const std::string& params) = 0;
};

}  // namespace toy

#pragma once
// Where the runtime reports what happens (sounds, rooms, objects, state) as
// one JSON object a line. The headless runner writes these lines to a file;
// tests keep them in memory.
#include <nlohmann/json.hpp>

namespace toy {

class Trace {
 public:
  virtual ~Trace() = default;
  virtual void write(const nlohmann::ordered_json& line) = 0;
};

// A number as the trace shows it: whole values as integers, others rounded
// to six decimals so that 0.9100000000000001 reads 0.91.
nlohmann::ordered_json trace_number(double v);

}  // namespace toy

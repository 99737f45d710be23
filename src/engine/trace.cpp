/*
 * Rounds numbers for trace lines: 2.0000001 becomes the integer 2, 0.25 stays.
 */
#include "engine/trace.h"

#include <cmath>

namespace toy {

nlohmann::ordered_json trace_number(double v) {
  const double r = std::round(v * 1e6) / 1e6;
  if (r == std::floor(r) && std::fabs(r) < 1e15) return static_cast<int64_t>(r);
  return r;
}

}  // namespace toy

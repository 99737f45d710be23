#pragma once
// Comparisons for the fractional values the game steps through (scales,
// angles). Repeated additions of 0.09 or 0.03 drift by rounding, so a value
// that should be exactly 1.00 may read 0.9999999; these helpers treat two
// values that differ only by such rounding as equal.
#include <cmath>

namespace toy {

inline constexpr double kEpsilon = 1e-6;

inline bool above(double a, double b) { return a > b + kEpsilon; }
inline bool below(double a, double b) { return a < b - kEpsilon; }
inline bool same(double a, double b) { return std::fabs(a - b) <= kEpsilon; }

}  // namespace toy

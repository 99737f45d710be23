#include "declip.h"

#include <algorithm>
#include <cmath>

namespace toysound {
namespace {

// A cubic from a (slope da) to b (slope db) over `length` samples, at t in 0..1.
double hermite(double a, double da, double b, double db, double length, double t) {
  const double t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * a + (t3 - 2 * t2 + t) * length * da + (-2 * t3 + 3 * t2) * b +
         (t3 - t2) * length * db;
}

}  // namespace

Pcm repair_clipping(const Pcm& in) {
  Pcm out = in;
  std::vector<float>& s = out.samples;
  const float top = peak(in);
  if (top <= 0) return out;
  const float cut = top - 1.5f / 32768;  // within a step of 16-bit sound of the peak
  const auto stuck = [&](std::size_t k, bool up) { return std::abs(s[k]) >= cut && (s[k] > 0) == up; };
  for (std::size_t i = 2; i + 2 < s.size();) {
    const bool up = s[i] > 0;
    if (!stuck(i, up)) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end + 2 < s.size() && stuck(end, up)) ++end;
    if (end - i >= 2) {
      const double a = s[i - 1], b = s[end];
      const double da = a - s[i - 2], db = s[end + 1] - b;
      const double length = double(end - i + 1);
      for (std::size_t k = i; k < end; ++k) {
        const double v = hermite(a, da, b, db, length, double(k - i + 1) / length);
        const double lifted = std::min(std::max(std::abs(v), double(top)), 2.0 * top);
        s[k] = float(std::copysign(lifted, s[k]));
      }
    }
    i = end;
  }
  return out;
}

}  // namespace toysound

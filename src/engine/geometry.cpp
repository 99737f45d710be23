/*
 * Converts between angles counted counterclockwise and room coordinates whose y grows downwards,
 * which is why the sine terms and the y difference carry flipped signs.
 */
#include "engine/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toy {

Rect enclosing_rect(const Rect& local, double xscale, double yscale, double angle, double x, double y) {
  const double rad = angle * std::numbers::pi / 180.0;
  const double c = std::cos(rad);
  const double s = std::sin(rad);
  const double xs[2] = {local.left * xscale, local.right * xscale};
  const double ys[2] = {local.top * yscale, local.bottom * yscale};
  // Starts inside out, so the first corner replaces all four edges.
  Rect out{1e300, 1e300, -1e300, -1e300};
  for (double px : xs) {
    for (double py : ys) {
      // Counterclockwise on screen, where y points down.
      const double rx = px * c + py * s;
      // At 90 degrees the corner (10, 0) goes to (0, -10), which is up.
      const double ry = -px * s + py * c;
      out.left = std::min(out.left, rx);
      out.right = std::max(out.right, rx);
      out.top = std::min(out.top, ry);
      out.bottom = std::max(out.bottom, ry);
    }
  }
  out.left += x;
  out.right += x;
  out.top += y;
  out.bottom += y;
  return out;
}

double point_distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

double point_direction(double x1, double y1, double x2, double y2) {
  double deg = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / std::numbers::pi;
  // atan2 gives -180 to 180; straight down comes out as -90 and becomes 270.
  if (deg < 0) deg += 360.0;
  return deg;
}

}  // namespace toy

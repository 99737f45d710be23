#pragma once
// Small value types for room coordinates: x grows to the right, y downwards,
// angles in degrees counterclockwise.

namespace toy {

struct Vec2 {
  double x = 0;
  double y = 0;
};

// An axis-aligned rectangle given by its edges.
struct Rect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  double width() const { return right - left; }
  double height() const { return bottom - top; }
  // Edges count as inside.
  bool contains(double x, double y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

// The axis-aligned rectangle enclosing `local` (relative to the origin point)
// after scaling by (xscale, yscale), turning by `angle` degrees
// counterclockwise about the origin point, and moving the origin to (x, y).
Rect enclosing_rect(const Rect& local, double xscale, double yscale, double angle, double x, double y);

double point_distance(double x1, double y1, double x2, double y2);
// Direction from the first point to the second, degrees counterclockwise with
// y growing downwards (so "up the screen" is 90).
double point_direction(double x1, double y1, double x2, double y2);

}  // namespace toy

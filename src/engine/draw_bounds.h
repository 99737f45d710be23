#pragma once
// Where a draw command paints, in room units, worked out as the canvas
// places it: so that a frame can be drawn again in part, only where it
// changed, and still come out as if drawn whole.
#include <functional>
#include <optional>

#include "engine/asset_catalog.h"
#include "engine/draw_list.h"
#include "engine/geometry.h"

namespace toy {

// A sprite's picture before it is turned: the rectangle it is stretched to
// (scaled by the sizes of the scales; a negative scale mirrors the picture
// inside the same rectangle) and the point it turns about, its origin
// point at (x, y).
struct SpriteQuad {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double centre_x = 0;  // relative to (left, top)
  double centre_y = 0;
};
SpriteQuad sprite_quad(const SpriteInfo& sprite, double x, double y, double xscale, double yscale);

// The size, in room units at scale 1, that a text is drawn at; false when it
// is not known.
using TextSize = std::function<bool(const DrawCommand& text, double& w, double& h)>;

// The rectangle a command can paint in; nullopt when it paints everywhere
// (a clear) or cannot be bounded (a text of unknown size, a place or size
// that is not a number).
std::optional<Rect> command_bounds(const DrawCommand& command, const TextSize& text_size);

bool overlaps(const Rect& a, const Rect& b);
// The smallest rectangle holding both.
Rect united(const Rect& a, const Rect& b);
// The part of `a` inside `b` (of no area when they do not overlap).
Rect intersected(const Rect& a, const Rect& b);
// `r` grown by `by` on every side (shrunk, for `by` below 0).
Rect grown(const Rect& r, double by);
// Whether `outer` holds all of `inner`, edges included.
bool holds(const Rect& outer, const Rect& inner);
bool finite(const Rect& r);
double area_of(const Rect& r);

}  // namespace toy

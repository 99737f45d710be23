/*
 * Turns a draw command into the room rectangle it can touch, and supplies the rectangle arithmetic
 * for comparing and combining such areas. A sprite is first laid out unturned by sprite_quad, then
 * turned about its origin point; the other bounded kinds come straight from two corners. Nothing
 * here keeps state, so calls may come in any order.
 */
#include "engine/draw_bounds.h"

#include <algorithm>
#include <cmath>

namespace toy {

namespace {

// The rectangle between two corners given in either order.
Rect between(double x0, double y0, double x1, double y1) {
  return Rect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

}  // namespace

SpriteQuad sprite_quad(const SpriteInfo& sprite, double x, double y, double xscale, double yscale) {
  // The sign is dropped so mirroring leaves the rectangle in place: width 10, xorigin 2, x 100
  // gives 94 to 124 at xscale 3 or -3.
  const double ax = std::fabs(xscale), ay = std::fabs(yscale);
  SpriteQuad q;
  q.left = x - sprite.xorigin * ax;
  q.top = y - sprite.yorigin * ay;
  q.width = sprite.width * ax;
  q.height = sprite.height * ay;
  q.centre_x = sprite.xorigin * ax;
  q.centre_y = sprite.yorigin * ay;
  return q;
}

std::optional<Rect> command_bounds(const DrawCommand& c, const TextSize& text_size) {
  Rect r;
  switch (c.kind) {
    case DrawCommand::Kind::clear:
      return std::nullopt;
    case DrawCommand::Kind::sprite: {
      if (!c.sprite) return std::nullopt;
      const SpriteQuad q = sprite_quad(*c.sprite, c.x, c.y, c.a, c.b);
      // Turned about the origin point, counterclockwise as the game counts.
      const Rect local{q.left - c.x, q.top - c.y, q.left + q.width - c.x, q.top + q.height - c.y};
      // The scales are 1 because sprite_quad has already applied them.
      r = enclosing_rect(local, 1, 1, c.angle, c.x, c.y);
      break;
    }
    case DrawCommand::Kind::sprite_stretched:
    case DrawCommand::Kind::picture:
      r = between(c.x, c.y, c.x + c.a, c.y + c.b);
      break;
    case DrawCommand::Kind::rect:
      // Here a and b are the opposite corner, not a size.
      r = between(c.x, c.y, c.a, c.b);
      break;
    case DrawCommand::Kind::text: {
      double w = 0, h = 0;
      if (!text_size || !text_size(c, w, h)) return std::nullopt;
      // Text is centred on (x, y): w 40 at scale 2 and x 100 spans 60 to 140.
      const double dw = w * c.a, dh = h * c.b;
      r = between(c.x - dw / 2, c.y - dh / 2, c.x + dw / 2, c.y + dh / 2);
      break;
    }
  }
  if (!finite(r)) return std::nullopt;
  return r;
}

bool overlaps(const Rect& a, const Rect& b) {
  // Strict comparisons: 0 to 10 and 10 to 20 only touch, so they do not overlap.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect united(const Rect& a, const Rect& b) {
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

Rect intersected(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

Rect grown(const Rect& r, double by) { return Rect{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

bool holds(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool finite(const Rect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// Each side is clamped before multiplying, since intersected can return both sides negative, and
// -5 times -4 would pass for an area of 20.
double area_of(const Rect& r) { return std::max(0.0, r.width()) * std::max(0.0, r.height()); }

}  // namespace toy

#include "engine/hidden_commands.h"

#include <algorithm>
#include <cmath>

#include "engine/draw_bounds.h"

namespace toy {

namespace {

bool finite(const Rect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

bool holds(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The span `part` (within 0..size of the picture) takes in a span of the
// room that starts at `start` and runs `length`, mirrored when `mirrored`.
std::pair<double, double> placed_span(double part_from, double part_to, double size, double start, double length,
                                      bool mirrored) {
  const double k = length / size;
  if (mirrored) return {start + (size - part_to) * k, start + (size - part_from) * k};
  return {start + part_from * k, start + part_to * k};
}

// Where the opaque parts of a sprite's picture land when the picture is
// stretched over (left, top, width, height).
OpaqueParts placed_parts(const DrawCommand& c, const OpaqueLookup& opaque, double left, double top, double width,
                         double height, bool mirror_x, bool mirror_y) {
  const SpriteInfo& sprite = *c.sprite;
  if (sprite.width <= 0 || sprite.height <= 0 || !(width > 0) || !(height > 0)) return {};
  const OpaqueParts parts = opaque(sprite, c.frame);
  OpaqueParts placed;
  for (int i = 0; i < parts.count; ++i) {
    const Rect& part = parts.rects[size_t(i)];
    const auto [l, r] = placed_span(part.left, part.right, sprite.width, left, width, mirror_x);
    const auto [t, b] = placed_span(part.top, part.bottom, sprite.height, top, height, mirror_y);
    placed.add(Rect{l, t, r, b});
  }
  return placed;
}

}  // namespace

OpaqueParts opaque_covers(const DrawCommand& c, const OpaqueLookup& opaque, double margin) {
  OpaqueParts covers;
  switch (c.kind) {
    case DrawCommand::Kind::sprite: {
      // Turned pictures are left out: their opaque parts are no longer
      // rectangles of the room.
      if (!c.sprite || !opaque || c.angle != 0 || !(c.alpha * c.pen_alpha >= 1)) return {};
      if (c.a == 0 || c.b == 0) return {};
      const SpriteQuad q = sprite_quad(*c.sprite, c.x, c.y, c.a, c.b);
      covers = placed_parts(c, opaque, q.left, q.top, q.width, q.height, c.a < 0, c.b < 0);
      break;
    }
    case DrawCommand::Kind::sprite_stretched:
      // The canvas draws a stretched sprite at its own opacity only.
      if (!c.sprite || !opaque || !(c.alpha >= 1)) return {};
      covers = placed_parts(c, opaque, c.x, c.y, c.a, c.b, false, false);
      break;
    case DrawCommand::Kind::rect:
      if (!(c.pen_alpha >= 1)) return {};
      covers.add(Rect{std::min(c.x, c.a), std::min(c.y, c.b), std::max(c.x, c.a), std::max(c.y, c.b)});
      break;
    case DrawCommand::Kind::clear:
    case DrawCommand::Kind::text:
    case DrawCommand::Kind::picture:
      return {};
  }
  OpaqueParts shrunk;
  for (int i = 0; i < covers.count; ++i) {
    const Rect& cover = covers.rects[size_t(i)];
    const Rect r{cover.left + margin, cover.top + margin, cover.right - margin, cover.bottom - margin};
    if (finite(r) && r.right > r.left && r.bottom > r.top) shrunk.add(r);
  }
  return shrunk;
}

HiddenCommands::HiddenCommands(const std::vector<DrawCommand>& commands, const OpaqueLookup& opaque,
                               double margin) {
  for (size_t i = 0; i < commands.size(); ++i) {
    const OpaqueParts covers = opaque_covers(commands[i], opaque, margin);
    for (int k = 0; k < covers.count; ++k) covers_.emplace_back(i, covers.rects[size_t(k)]);
  }
}

bool HiddenCommands::hidden(size_t index, const std::optional<Rect>& reach, const Rect& area) const {
  if (!reach) return false;
  const Rect seen{std::max(reach->left, area.left), std::max(reach->top, area.top),
                  std::min(reach->right, area.right), std::min(reach->bottom, area.bottom)};
  if (area_of(seen) <= 0) return false;
  const auto later = std::upper_bound(covers_.begin(), covers_.end(), index,
                                      [](size_t i, const std::pair<size_t, Rect>& c) { return i < c.first; });
  return std::any_of(later, covers_.end(), [&](const std::pair<size_t, Rect>& c) { return holds(c.second, seen); });
}

}  // namespace toy

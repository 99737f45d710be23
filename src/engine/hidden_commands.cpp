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

// Where the opaque part of a sprite's picture lands when the picture is
// stretched over (left, top, width, height).
std::optional<Rect> placed_part(const DrawCommand& c, const OpaquePart& opaque, double left, double top,
                                double width, double height, bool mirror_x, bool mirror_y) {
  const SpriteInfo& sprite = *c.sprite;
  if (sprite.width <= 0 || sprite.height <= 0 || !(width > 0) || !(height > 0)) return std::nullopt;
  const std::optional<Rect> part = opaque(sprite, c.frame);
  if (!part) return std::nullopt;
  const auto [l, r] = placed_span(part->left, part->right, sprite.width, left, width, mirror_x);
  const auto [t, b] = placed_span(part->top, part->bottom, sprite.height, top, height, mirror_y);
  return Rect{l, t, r, b};
}

}  // namespace

std::optional<Rect> opaque_cover(const DrawCommand& c, const OpaquePart& opaque, double margin) {
  std::optional<Rect> cover;
  switch (c.kind) {
    case DrawCommand::Kind::sprite: {
      // Turned pictures are left out: their opaque part is no longer a
      // rectangle of the room.
      if (!c.sprite || !opaque || c.angle != 0 || !(c.alpha * c.pen_alpha >= 1)) return std::nullopt;
      if (c.a == 0 || c.b == 0) return std::nullopt;
      const SpriteQuad q = sprite_quad(*c.sprite, c.x, c.y, c.a, c.b);
      cover = placed_part(c, opaque, q.left, q.top, q.width, q.height, c.a < 0, c.b < 0);
      break;
    }
    case DrawCommand::Kind::sprite_stretched:
      // The canvas draws a stretched sprite at its own opacity only.
      if (!c.sprite || !opaque || !(c.alpha >= 1)) return std::nullopt;
      cover = placed_part(c, opaque, c.x, c.y, c.a, c.b, false, false);
      break;
    case DrawCommand::Kind::rect:
      if (!(c.pen_alpha >= 1)) return std::nullopt;
      cover = Rect{std::min(c.x, c.a), std::min(c.y, c.b), std::max(c.x, c.a), std::max(c.y, c.b)};
      break;
    case DrawCommand::Kind::clear:
    case DrawCommand::Kind::text:
    case DrawCommand::Kind::picture:
      return std::nullopt;
  }
  if (!cover) return std::nullopt;
  const Rect shrunk{cover->left + margin, cover->top + margin, cover->right - margin, cover->bottom - margin};
  if (!finite(shrunk) || !(shrunk.right > shrunk.left) || !(shrunk.bottom > shrunk.top)) return std::nullopt;
  return shrunk;
}

HiddenCommands::HiddenCommands(const std::vector<DrawCommand>& commands, const OpaquePart& opaque, double margin) {
  for (size_t i = 0; i < commands.size(); ++i)
    if (const std::optional<Rect> cover = opaque_cover(commands[i], opaque, margin)) covers_.emplace_back(i, *cover);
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

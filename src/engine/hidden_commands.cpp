#include "engine/hidden_commands.h"

#include <algorithm>

#include "engine/draw_bounds.h"

namespace toy {

namespace {

// The span `part` (within 0..size of the picture) takes in a span of the
// room that starts at `start` and runs `length`, mirrored when `mirrored`.
std::pair<double, double> placed_span(double part_from, double part_to, double size, double start, double length,
                                      bool mirrored) {
  const double k = length / size;
  if (mirrored) return {start + (size - part_to) * k, start + (size - part_from) * k};
  return {start + part_from * k, start + part_to * k};
}

// Where the parts of a sprite's picture land when the picture is
// stretched over (left, top, width, height).
OpaqueParts placed_parts(const SpriteInfo& sprite, const OpaqueParts& parts, double left, double top, double width,
                         double height, bool mirror_x, bool mirror_y) {
  if (sprite.width <= 0 || sprite.height <= 0 || !(width > 0) || !(height > 0)) return {};
  OpaqueParts placed;
  for (int i = 0; i < parts.count; ++i) {
    const Rect& part = parts.rects[size_t(i)];
    const auto [l, r] = placed_span(part.left, part.right, sprite.width, left, width, mirror_x);
    const auto [t, b] = placed_span(part.top, part.bottom, sprite.height, top, height, mirror_y);
    placed.add(Rect{l, t, r, b});
  }
  return placed;
}

// Whether the command paints at full opacity where its picture is opaque,
// unturned: a picture turned has no rectangles of the room for parts.
bool paints_opaque(const DrawCommand& c) {
  switch (c.kind) {
    case DrawCommand::Kind::sprite:
      return c.sprite && c.angle == 0 && c.alpha * c.pen_alpha >= 1 && c.a != 0 && c.b != 0;
    case DrawCommand::Kind::sprite_stretched:
      // The canvas draws a stretched sprite at its own opacity only.
      return c.sprite && c.alpha >= 1;
    case DrawCommand::Kind::rect:
      return c.pen_alpha >= 1;
    case DrawCommand::Kind::clear:
    case DrawCommand::Kind::text:
    case DrawCommand::Kind::picture:
      break;
  }
  return false;
}

// Where the parts of a sprite's picture land in the room.
OpaqueParts placed_in_room(const DrawCommand& c, const OpaqueParts& parts) {
  if (c.kind == DrawCommand::Kind::sprite_stretched)
    return placed_parts(*c.sprite, parts, c.x, c.y, c.a, c.b, false, false);
  const SpriteQuad q = sprite_quad(*c.sprite, c.x, c.y, c.a, c.b);
  return placed_parts(*c.sprite, parts, q.left, q.top, q.width, q.height, c.a < 0, c.b < 0);
}

OpaqueParts shrunk_by(const OpaqueParts& covers, double margin) {
  OpaqueParts shrunk;
  for (int i = 0; i < covers.count; ++i) {
    const Rect r = grown(covers.rects[size_t(i)], -margin);
    if (finite(r) && r.right > r.left && r.bottom > r.top) shrunk.add(r);
  }
  return shrunk;
}

// Whether one of the parts is the whole picture.
bool whole_picture(const SpriteInfo& sprite, const OpaqueParts& parts) {
  for (int i = 0; i < parts.count; ++i) {
    const Rect& p = parts.rects[size_t(i)];
    if (p.left <= 0 && p.top <= 0 && p.right >= sprite.width && p.bottom >= sprite.height) return true;
  }
  return false;
}

}  // namespace

HiddenCommands::HiddenCommands(const std::vector<DrawCommand>& commands, const OpaqueLookup& opaque,
                               double margin) {
  solid_.assign(commands.size(), false);
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    if (!paints_opaque(c)) continue;
    OpaqueParts placed;
    if (c.kind == DrawCommand::Kind::rect) {
      // A fill is opaque all over.
      placed.add(Rect{std::min(c.x, c.a), std::min(c.y, c.b), std::max(c.x, c.a), std::max(c.y, c.b)});
      solid_[i] = true;
    } else if (opaque) {
      const OpaqueParts parts = opaque(*c.sprite, c.frame);
      placed = placed_in_room(c, parts);
      solid_[i] = whole_picture(*c.sprite, parts);
    }
    const OpaqueParts covers = shrunk_by(placed, margin);
    for (int k = 0; k < covers.count; ++k) covers_.emplace_back(i, covers.rects[size_t(k)]);
  }
}

std::vector<std::pair<size_t, Rect>>::const_iterator HiddenCommands::covers_after(size_t index) const {
  return std::upper_bound(covers_.begin(), covers_.end(), index,
                          [](size_t i, const std::pair<size_t, Rect>& c) { return i < c.first; });
}

bool HiddenCommands::hidden(size_t index, const std::optional<Rect>& reach, const Rect& area) const {
  if (!reach) return false;
  const Rect seen = intersected(*reach, area);
  if (area_of(seen) <= 0) return false;
  return std::any_of(covers_after(index), covers_.end(),
                     [&](const std::pair<size_t, Rect>& c) { return holds(c.second, seen); });
}

std::vector<Rect> HiddenCommands::pieces_to_draw(size_t index, const std::optional<Rect>& reach,
                                                 const Rect& area) const {
  if (!reach || index >= solid_.size() || !solid_[index]) return {};
  const Rect seen = intersected(*reach, area);
  if (area_of(seen) <= 0) return {};
  // The later cover that hides most of it.
  std::optional<Rect> most;
  double hides = 0;
  for (auto c = covers_after(index); c != covers_.end(); ++c) {
    const double a = area_of(intersected(c->second, seen));
    if (a > hides) {
      hides = a;
      most = intersected(c->second, seen);
    }
  }
  if (!most || hides < kLeastHidden * area_of(seen)) return {};
  // Above it and below it the whole width; beside it, its height.
  const Rect& m = *most;
  std::vector<Rect> pieces;
  for (const Rect& piece : {Rect{seen.left, seen.top, seen.right, m.top}, Rect{seen.left, m.bottom, seen.right, seen.bottom},
                            Rect{seen.left, m.top, m.left, m.bottom}, Rect{m.right, m.top, seen.right, m.bottom}})
    if (area_of(piece) > 0) pieces.push_back(piece);
  return pieces;
}

}  // namespace toy

/*
 * Plays recorded commands back onto a canvas in the order they were added, so later ones paint
 * over earlier ones. Each command brings its own pen, which lets one be replayed alone with the
 * same result.
 */
#include "engine/draw_list.h"

#include <algorithm>

namespace toy {

bool DrawList::references_picture(int id) const {
  return std::any_of(commands_.begin(), commands_.end(), [id](const DrawCommand& c) {
    // The kind is tested too, because commands of other kinds also have a picture field, 0 by
    // default.
    return c.kind == DrawCommand::Kind::picture && c.picture == id;
  });
}

void DrawList::replay(Canvas& target, const std::function<const Picture*(int)>& picture) const {
  for (const DrawCommand& c : commands_) replay_one(c, target, picture);
}

void DrawList::replay_one(const DrawCommand& c, Canvas& target, const std::function<const Picture*(int)>& picture) {
  // Set for every kind, so no pen carries over from the command before; the target keeps the last
  // one afterwards.
  target.set_color(c.pen_color);
  target.set_alpha(c.pen_alpha);
  switch (c.kind) {
    case DrawCommand::Kind::clear:
      target.clear(c.fill);
      break;
    case DrawCommand::Kind::sprite:
      target.draw_sprite(*c.sprite, c.frame, c.x, c.y, c.a, c.b, c.angle, c.alpha);
      break;
    case DrawCommand::Kind::sprite_stretched:
      target.draw_sprite_stretched(*c.sprite, c.frame, c.x, c.y, c.a, c.b, c.alpha);
      break;
    case DrawCommand::Kind::rect:
      target.fill_rect(c.x, c.y, c.a, c.b);
      break;
    case DrawCommand::Kind::text:
      target.draw_text(c.font, c.text, c.x, c.y, c.a, c.b);
      break;
    case DrawCommand::Kind::picture:
      // An unset lookup function counts as finding nothing.
      if (const Picture* p = picture ? picture(c.picture) : nullptr)
        target.draw_picture_stretched(*p, c.x, c.y, c.a, c.b, c.alpha);
      break;
  }
}

}  // namespace toy

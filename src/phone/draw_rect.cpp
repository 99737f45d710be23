#include "phone/draw_rect.h"

#include "engine/canvas.h"
#include "engine/world.h"

namespace toy {

void draw_rect(Canvas& canvas, const World& world, bool dim) {
  if (dim) canvas.set_alpha(0.6);
  canvas.set_color(kBlack);
  // The game uses no views, so the visible area is the whole room.
  canvas.fill_rect(0, 0, world.room_width(), world.room_height());
  canvas.set_alpha(1.0);
}

}  // namespace toy

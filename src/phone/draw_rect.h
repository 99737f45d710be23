#pragma once
// A black rectangle over the whole visible area: translucent (dim) to push a
// dialog's background back, or at the opacity in force to blank the screen.
namespace toy {

class Canvas;
class World;

void draw_rect(Canvas& canvas, const World& world, bool dim);

}  // namespace toy

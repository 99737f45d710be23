#pragma once
// What one frame asked of the canvas, as a list of commands in drawing
// order (which is the depth order). Two frames whose lists compare equal
// show the same picture, so the second one need not be drawn again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas.h"

namespace toy {

struct DrawCommand {
  enum class Kind : uint8_t { clear, sprite, sprite_stretched, rect, text, picture };
  Kind kind = Kind::clear;
  // The pen when the command was given, as far as the command uses it:
  // fills and text take its colour and opacity, and a sprite's opacity is
  // multiplied by the pen's; other commands keep the defaults.
  Color pen_color;
  double pen_alpha = 1.0;
  Color fill;  // what a clear fills the screen with
  // Catalog entries live as long as the catalog, so the pointer names the
  // sprite.
  const SpriteInfo* sprite = nullptr;
  int frame = 0;
  int picture = 0;  // run-time picture id
  // Place and size: x, y, then xscale/yscale (sprite), w/h (stretched,
  // picture), right/bottom (rect) or xscale/yscale (text).
  double x = 0, y = 0, a = 0, b = 0;
  double angle = 0;
  double alpha = 1.0;
  std::string font;
  std::string text;

  bool operator==(const DrawCommand&) const = default;
};

class DrawList {
 public:
  void clear_all() { commands_.clear(); }
  void add(DrawCommand command) { commands_.push_back(std::move(command)); }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }
  bool references_picture(int id) const;

  // Draws the list on `target`. Run-time pictures are looked up by id at
  // the time of drawing; one that is gone by then is left out.
  void replay(Canvas& target, const std::function<const Picture*(int)>& picture) const;
  // Draws one command of a list (the pen as it was for it).
  static void replay_one(const DrawCommand& command, Canvas& target,
                         const std::function<const Picture*(int)>& picture);

  bool operator==(const DrawList&) const = default;

 private:
  std::vector<DrawCommand> commands_;
};

}  // namespace toy

#pragma once
// Which commands of a frame need not be drawn in an area: those that a
// later command paints over there, wholly and fully opaque. The game's
// pictures lie several deep (the background, the keys, the book, a caller
// and its rings), and drawing what is painted over anyway costs as much as
// drawing what shows. Leaving such a command out changes no pixel: a fully
// opaque paint replaces what was under it.
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/asset_catalog.h"
#include "engine/draw_list.h"
#include "engine/geometry.h"

namespace toy {

// The parts of a sprite's frame that are opaque (see Canvas::opaque_parts).
using OpaqueLookup = std::function<OpaqueParts(const SpriteInfo& sprite, int frame)>;

// The rectangles of the room a command paints fully opaque whatever lies
// under them, shrunk by `margin` room units on every side against
// rounding; none when it paints no such part (faint, turned, a text, a
// run-time picture, a clear, a sprite whose opaque parts are not known).
OpaqueParts opaque_covers(const DrawCommand& command, const OpaqueLookup& opaque, double margin);

class HiddenCommands {
 public:
  // The covers of `commands`, worked out once for a frame.
  HiddenCommands(const std::vector<DrawCommand>& commands, const OpaqueLookup& opaque, double margin);

  // Whether command `index`, which paints only within `reach` (nullopt:
  // anywhere), shows nothing within `area`: one cover of one later command
  // holds all of `reach` that lies in `area`. A command that paints
  // nothing in `area` at all is not counted as hidden: whether to draw it
  // is the caller's call.
  bool hidden(size_t index, const std::optional<Rect>& reach, const Rect& area) const;

 private:
  std::vector<std::pair<size_t, Rect>> covers_;  // in drawing order
};

}  // namespace toy

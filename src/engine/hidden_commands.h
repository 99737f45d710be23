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

class HiddenCommands {
 public:
  // The covers of `commands`, worked out once for a frame: the rectangles
  // of the room each paints fully opaque whatever lies under them, shrunk
  // by `margin` room units on every side against rounding. A command faint,
  // turned, a text, a run-time picture, a clear or a sprite whose opaque
  // parts are not known has none.
  HiddenCommands(const std::vector<DrawCommand>& commands, const OpaqueLookup& opaque, double margin);

  // Whether command `index`, which paints only within `reach` (nullopt:
  // anywhere), shows nothing within `area`: one cover of one later command
  // holds all of `reach` that lies in `area`. A command that paints
  // nothing in `area` at all is not counted as hidden: whether to draw it
  // is the caller's call.
  bool hidden(size_t index, const std::optional<Rect>& reach, const Rect& area) const;

  // A command opaque all over (a background, an opaque fill) that a later
  // cover hides in good part need be drawn only around that cover: the
  // pieces of its reach within `area` that lie above, below and beside
  // the cover, to be drawn each under a clip. Drawn twice where the
  // pieces' clips meet, such a command comes out the same. Empty when the
  // command is to be drawn as it is.
  std::vector<Rect> pieces_to_draw(size_t index, const std::optional<Rect>& reach, const Rect& area) const;

 private:
  // Less of a command hidden than this share of it, and drawing it in
  // pieces costs more calls than it saves pixels.
  static constexpr double kLeastHidden = 0.25;

  std::vector<std::pair<size_t, Rect>>::const_iterator covers_after(size_t index) const;

  std::vector<std::pair<size_t, Rect>> covers_;  // in drawing order
  std::vector<bool> solid_;  // each command's: opaque all over
};

}  // namespace toy

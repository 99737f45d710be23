#pragma once
// Where the picture of one frame can differ from the one before it, told
// from the two frames' draw lists alone.
//
// A command that both lists hold, in the same order relative to the other
// commands both hold, paints the same pixels in both. Everywhere outside
// the commands that only one list holds, the same commands paint in the
// same order, so the pixels there come out the same. Those commands'
// rectangles are the changed area.
#include <optional>
#include <vector>

#include "engine/draw_bounds.h"
#include "engine/draw_list.h"

namespace toy {

// At most this many rectangles: nearby ones are joined into one.
inline constexpr size_t kMostChangedAreas = 4;

// The rectangles (at most kMostChangedAreas, none overlapping another)
// outside which a picture drawn from `after` is the one drawn from
// `before`: none when both paint alike, nullopt when a changed command
// cannot be bounded (the whole picture may differ).
std::optional<std::vector<Rect>> changed_areas(const DrawList& before, const DrawList& after,
                                               const TextSize& text_size);

// Joins overlapping rectangles, then the pair that grows least by joining
// until at most `most` are left; empty ones are dropped.
std::vector<Rect> joined(std::vector<Rect> rects, size_t most);

}  // namespace toy

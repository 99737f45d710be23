#pragma once
// Steps shared by the grown-ups' tests: the latch gesture that opens the
// gate, and where the gate's boxes are.
#include <gtest/gtest.h>

#include "grownups/checker.h"
#include "grownups/slide_latch.h"
#include "support/game_harness.h"

namespace toy::testing {

inline SlideLatch& latch_of(GameHarness& h) {
  auto* latch = h.as<SlideLatch>("slide_latch");
  if (!latch) throw std::runtime_error("no slide latch on the screen");
  return *latch;
}

// Drags the latch far to the left, lets go and presses it again where it
// rests. Returns the frame in which the gate was created; the harness has
// run that frame.
inline int64_t open_gate(GameHarness& h) {
  SlideLatch& latch = latch_of(h);
  const double y = latch.y;
  h.down(0, latch.start_x(), y);
  h.move(0, latch.open_x() - 60, y, h.frame() + 2);
  h.up(0, h.frame() + 3);
  h.run(4);
  const int64_t press = h.frame() + 1;
  h.tap(latch.x, y, press);
  h.run(1);
  if (!h.obj("checker")) throw std::runtime_error("the gesture did not open the gate");
  return press;
}

inline Checker& gate_of(GameHarness& h) {
  auto* gate = h.as<Checker>("checker");
  if (!gate) throw std::runtime_error("no gate on the screen");
  return *gate;
}

// The display position of the right answer, or of the first wrong one.
inline size_t position_of(const Checker& gate, bool right) {
  for (size_t i = 0; i < gate.answers().size(); ++i)
    if ((gate.answers()[i] == gate.sum()) == right) return i;
  throw std::runtime_error("no such answer");
}

inline Vec2 box_centre(const Checker& gate, size_t i) {
  const Vec2 corner = gate.boxes()[i];
  return {corner.x + Checker::kBoxSize / 2, corner.y + Checker::kBoxSize / 2};
}

}  // namespace toy::testing

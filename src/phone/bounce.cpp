/*
 * Moves both scales in equal steps through the states of `clicking`, testing only xscale.
 */
#include "phone/bounce.h"

#include "engine/approx.h"
#include "engine/object.h"

namespace toy {

namespace {
constexpr double kStep = 0.09;
constexpr double kBottom = 0.7;
}  // namespace

bool Bounce::step(Object& o) {
  bool bottom = false;
  if (clicking == 1) {
    // From 1.0, four frames shrink to 0.64; the fifth returns true with the scale at 0.73.
    if (above(o.xscale, kBottom)) {
      o.xscale -= kStep;
      o.yscale -= kStep;
    } else {
      clicking = 2;
      bottom = true;
    }
  }
  // The turning frame already grows.
  if (clicking == 2) {
    if (below(o.xscale, 1.0)) {
      o.xscale += kStep;
      o.yscale += kStep;
    } else {
      clicking = 0;
    }
  }
  return bottom;
}

}  // namespace toy

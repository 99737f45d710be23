/*
 * Advances the frame, snaps it to a nearby whole number, then wraps it.
 */
#include "phone/picture_cycle.h"

#include <cmath>

#include "engine/approx.h"
#include "engine/asset_catalog.h"
#include "engine/object.h"

namespace toy {

void advance_picture(Object& object, double step) {
  if (!object.sprite || object.sprite->frames < 1) return;
  const double frames = object.sprite->frames;
  double next = object.frame + step;
  const double whole = std::round(next);
  // With 5 frames, a sum just short of 5 becomes 5 and wraps to 0, not staying on frame 4.
  if (same(next, whole)) next = whole;
  object.frame = std::fmod(next, frames);
}

}  // namespace toy

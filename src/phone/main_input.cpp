/*
 * Routes a flag change to the first hold in the world, or else straight into the shared flags.
 */
#include "phone/main_input.h"

#include "common/shared_flags.h"
#include "engine/world.h"

namespace toy {

void set_main_input(World& world, int SharedFlags::*flag, int value) {
  if (auto* hold = world.first<MainInputHold>()) {
    hold->keep_for_later(flag, value);
  } else {
    shared_flags(world).*flag = value;
  }
}

}  // namespace toy

#include "phone/main_input.h"

#include "engine/world.h"

namespace toy {

void set_main_input(World& world, int SharedFlags::*flag, int value) {
  if (auto* hold = world.first<MainInputHold>()) {
    hold->keep_for_later(flag, value);
  } else {
    world.flags().*flag = value;
  }
}

}  // namespace toy

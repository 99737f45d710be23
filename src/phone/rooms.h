#pragma once
// The game's rooms and the ways later parts of the game hook into the main
// screen without the phone code knowing them.
#include <functional>
#include <vector>

#include "common/room_names.h"
#include "engine/room.h"

namespace toy {

class World;

struct MainScreenHooks {
  // Run by the controller's creation, after the input flags are set.
  std::vector<std::function<void(World&)>> on_controller_created;
  // Objects placed on the main screen after the keypad and its buttons.
  std::vector<Placement> extra_placements;
  // Run at the end of the main screen's entry step, after all sound stopped.
  std::vector<std::function<void(World&)>> on_entry;
};

// The main screen: controller, keys, play and melody buttons, then the
// extra placements; its entry step stops all sound and runs the on_entry
// hooks.
RoomDef main_room(const MainScreenHooks& hooks);

}  // namespace toy

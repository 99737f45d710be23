#include "phone/rooms.h"

#include "engine/world.h"
#include "phone/control.h"
#include "phone/key.h"
#include "phone/nota_button.h"
#include "phone/play_button.h"

namespace toy {

RoomDef main_room(const MainScreenHooks& hooks) {
  RoomDef room;
  room.name = kRoomMain;
  room.background = "bg_main";
  // The controller comes first: its creation sets the flags the others read.
  room.placements.push_back(place<Control>(0, 0, hooks.on_controller_created));
  for (const KeyDef& def : kKeys) {
    const KeyDef* d = &def;
    room.placements.push_back(Placement{[d] { return std::unique_ptr<Object>(new Key(*d)); }, def.x, def.y});
  }
  room.placements.push_back(place<PlayButton>(100, 150));
  room.placements.push_back(place<NotaButton>(500, 150));
  for (const auto& p : hooks.extra_placements) room.placements.push_back(p);
  auto entry_hooks = hooks.on_entry;
  room.entry = [entry_hooks](World& world) {
    // Whatever still plays from the screen just left ends here.
    world.stop_all_sounds();
    for (const auto& hook : entry_hooks) hook(world);
  };
  return room;
}

}  // namespace toy

#include "app/game/game.h"

#include "engine/world.h"
#include "grownups/parental_room.h"
#include "grownups/slide_latch.h"
#include "phone/rooms.h"

namespace toy {

namespace {

// Until the incoming call has its own screen, the room just leads back.
RoomDef incoming_room() {
  RoomDef room;
  room.name = kRoomIncoming;
  room.background = "bg_incoming";
  room.entry = [](World& world) { world.goto_room(kRoomMain); };
  return room;
}

}  // namespace

void install_game(World& world) {
  MainScreenHooks hooks;
  // Top right, clear of the buttons; open, it sits 170 pixels further left.
  hooks.extra_placements.push_back(place<SlideLatch>(420, 40));
  world.define_room(main_room(hooks));
  world.define_room(incoming_room());
  world.define_room(parental_room());
}

void start_game(World& world) { world.start(kRoomMain); }

}  // namespace toy

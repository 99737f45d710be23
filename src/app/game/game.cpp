#include "app/game/game.h"

#include "engine/world.h"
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
  world.define_room(main_room(hooks));
  world.define_room(incoming_room());
}

void start_game(World& world) { world.start(kRoomMain); }

}  // namespace toy

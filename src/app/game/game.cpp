#include "app/game/game.h"

#include "calls/call_rooms.h"
#include "engine/world.h"
#include "phone/rooms.h"

namespace toy {

void install_game(World& world) {
  MainScreenHooks hooks;
  add_calls_to_main_screen(hooks);
  world.define_room(main_room(hooks));
  world.define_room(incoming_room());
}

void start_game(World& world) { world.start(kRoomMain); }

}  // namespace toy

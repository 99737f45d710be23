#pragma once
// How the animal calls join the game: the call button and roster on the main
// screen, and the incoming-call screen.
#include "engine/room.h"
#include "phone/rooms.h"

namespace toy {

void add_calls_to_main_screen(MainScreenHooks& hooks);
RoomDef incoming_room();

}  // namespace toy

/*
 * Puts a fresh animal roster and the call button on the main screen through its hooks, and
 * describes the incoming-call room as a list of placements.
 */
#include "calls/call_rooms.h"

#include "calls/book_buttons.h"
#include "calls/contact_book.h"
#include "calls/incoming_call.h"
#include "common/shared_flags.h"
#include "engine/world.h"

namespace toy {

void add_calls_to_main_screen(MainScreenHooks& hooks) {
  // The roster is assigned, not appended to, so a repeated visit does not lengthen it.
  hooks.on_controller_created.push_back([](World& world) { shared_flags(world).animals = make_roster(); });
  hooks.extra_placements.push_back(place<CallButton>(300, 930));
}

RoomDef incoming_room() {
  RoomDef room;
  room.name = kRoomIncoming;
  room.background = "bg_incoming";
  // The controller first: the caller reads the table it builds.
  room.placements.push_back(place<ControlIncoming>(0, 0));
  room.placements.push_back(place<IncCall>(300, 400));
  room.placements.push_back(place<AnsYes>(170, 820));
  room.placements.push_back(place<AnsNo>(430, 820));
  return room;
}

}  // namespace toy

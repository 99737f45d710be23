/*
 * Describes the grown-ups' screen as data: a background, three buttons spaced 200 pixels apart in
 * one column, and a function for entry.
 */
#include "grownups/parental_room.h"

#include "engine/world.h"
#include "grownups/parental_buttons.h"
#include "common/room_names.h"

namespace toy {

RoomDef parental_room() {
  RoomDef room;
  room.name = kRoomParental;
  room.background = "bg_parental";
  room.placements.push_back(place<ParentalOther>(300, 420));
  room.placements.push_back(place<ParentalCredits>(300, 620));
  // The target makes this button lead to the main screen.
  room.placements.push_back(place<ParentalBack>(300, 820, kRoomMain));
  room.entry = [](World& world) { world.stop_all_sounds(); };
  return room;
}

}  // namespace toy

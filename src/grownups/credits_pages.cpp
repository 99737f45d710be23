/*
 * Shows the credits as one picture whose frame is the page; the next button looks that object up
 * by name and has it turn.
 */
#include "grownups/credits_pages.h"

#include <algorithm>

#include "common/room_names.h"
#include "engine/world.h"
#include "grownups/parental_buttons.h"

namespace toy {

CreditsPages::CreditsPages() : Object(kName) {}

void CreditsPages::on_create() {
  set_sprite(kSprite);
  depth = kDepth;
}

void CreditsPages::watch_vars(VarList& out) const { out.emplace_back("page", page()); }

void CreditsPages::turn() {
  // Without a picture the count is 1, so turning stays on the first page.
  const int pages = sprite ? std::max(1, sprite->frames) : 1;
  // With 3 pages, frame 1 (page 2) moves to 2, and frame 2 (page 3) wraps to 0.
  frame = page() < pages ? frame + 1 : 0;
}

CreditsNext::CreditsNext() : PressButton(kName, "spr_next") {}

void CreditsNext::action() {
  if (auto* pages = world().first_named_as<CreditsPages>(CreditsPages::kName)) pages->turn();
}

RoomDef credits_room() {
  RoomDef room;
  room.name = kRoomCredits;
  room.placements.push_back(place<CreditsPages>(0, 0));
  room.placements.push_back(place<ParentalBack>(170, 950, kRoomParental));
  room.placements.push_back(place<CreditsNext>(430, 950));
  return room;
}

}  // namespace toy

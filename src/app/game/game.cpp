#include "app/game/game.h"

#include "calls/call_rooms.h"
#include "engine/world.h"
#include "grownups/parental_room.h"
#include "grownups/slide_latch.h"
#include "phone/rooms.h"
#include "promo/ads_push.h"
#include "rating/rating_hooks.h"

namespace toy {

void install_game(World& world) {
  MainScreenHooks hooks;
  add_calls_to_main_screen(hooks);
  // Top middle, clear of the buttons and of the contact book's close button
  // in the corner; open, it sits 170 pixels further left.
  hooks.extra_placements.push_back(place<SlideLatch>(300, 40));
  // The rating check comes last in the entry step, after every other hook.
  add_rating_to_main_screen(hooks);
  world.define_room(main_room(hooks));
  world.define_room(incoming_room());
  world.define_room(parental_room());
}

void start_game(World& world) {
  // The promotion client is made before the first room and lives across
  // every room; a restart makes it anew.
  world.start(kRoomMain, [](World& w) { w.create<AdsPush>(0, 0); });
}

}  // namespace toy

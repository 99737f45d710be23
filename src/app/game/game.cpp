#include "app/game/game.h"

#include "app/game/pictures_ahead.h"
#include "app/game/sounds_ahead.h"

#include "calls/animal.h"
#include "calls/animal_kinds.h"
#include "calls/book_buttons.h"
#include "calls/call_cues.h"
#include "calls/call_rooms.h"
#include "calls/incoming_call.h"
#include "common/room_names.h"
#include "common/shared_flags.h"
#include "engine/approx.h"
#include "engine/world.h"
#include "grownups/credits_pages.h"
#include "grownups/parental_room.h"
#include "grownups/slide_latch.h"
#include "phone/rooms.h"
#if !defined(TOYPHONE_WITHOUT_PROMO)
#include "promo/ads_push.h"
#endif
#include "rating/rating_hooks.h"

namespace toy {

void install_game(World& world) {
  // The game's globals live on the world, which resets them on a restart
  // and traces them.
  world.set_game_state(std::make_unique<SharedFlags>());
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
  world.define_room(credits_room());
}

void start_game(World& world) {
#if defined(TOYPHONE_WITHOUT_PROMO)
  // The edition without the promotion client: nothing lives across rooms.
  world.start(kRoomMain);
#else
  // The promotion client is made before the first room and lives across
  // every room; a restart makes it anew.
  world.start(kRoomMain, [](World& w) { w.create<AdsPush>(0, 0); });
#endif
}

// The pulse moves the caller by 0.01 of its scale a frame, a swell and
// back in 20 frames: a picture every fourth frame (7.5 a second, five a
// swell) shows it well enough for a screen that may ring on for minutes
// with no one there, for about a quarter of the drawing (every third frame
// measured 0.35 of drawing every frame: on Mesa a picture drawn after idle
// frames costs a sixth more than one of a steady stream). A ring around an animal whose line rings takes 30 frames to
// spread and fades as it goes: a picture every fourth frame shows it well
// enough, and the rings, over the animal and what lies under it, are the
// costliest part of a call to draw. A finger on the screen gets every
// frame, so that a button bounces as it always does.
int frames_per_picture(World& world) {
  constexpr int kPulse = 4;
  constexpr int kRingingLine = 4;
  for (int point = 0; point < Input::kTouchPoints; ++point)
    if (world.input().touch(point).held || world.input().touch(point).released) return 1;
  if (world.room() == kRoomIncoming) {
    const IncCall* caller = world.first<IncCall>();
    return caller && caller->ringing() ? kPulse : 1;
  }
  for (const Animal* animal : world.all_of<Animal>())
    // (An animal keeps its growing flag once grown: it grows while below 1.)
    if (animal->call_look().phase == CallPhase::ringing && !animal->travelling_to_call_spot() &&
        !(animal->growing() && below(animal->xscale, 1.0)))
      return kRingingLine;
  return 1;
}

// The incoming screen's frames are drawn whole, four frames to a picture:
// its changes (the pulsing caller, the answer button's glow) cover so much
// that drawing them again and copying the kept frame costs more than that.
bool motion_lasts(World& world) { return world.room() == kRoomMain && shared_flags(world).start_call == 1; }

GameDescription toy_phone_game() {
  GameDescription game;
  game.install_rooms = install_game;
  game.start = start_game;
  game.pictures_to_hold_ready = pictures_to_hold_ready;
  game.sounds_to_hold_ready = sounds_to_hold_ready;
  game.frames_per_picture = frames_per_picture;
  game.motion_lasts = motion_lasts;
  game.title = "Toy Phone";
  game.icon_sprite = "spr_icon";
  return game;
}

}  // namespace toy

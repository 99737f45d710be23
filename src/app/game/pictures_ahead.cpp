#include "app/game/pictures_ahead.h"

#include <algorithm>
#include <map>

#include "calls/animal.h"
#include "calls/animal_kinds.h"
#include "calls/book_buttons.h"
#include "calls/caller_table.h"
#include "calls/contact_book.h"
#include "calls/media_lists.h"
#include "calls/incoming_call.h"
#include "common/room_names.h"
#include "common/shared_flags.h"
#include "engine/world.h"
#include "grownups/checker.h"
#include "grownups/credits_pages.h"
#include "grownups/slide_latch.h"
#include "phone/control.h"
#include "phone/keypad_table.h"
#include "phone/screen_roles.h"

namespace toy {

namespace {

using Names = std::vector<HeldPicture>;

void add(Names& to, std::initializer_list<const char*> names) {
  for (const char* name : names) to.push_back({name});
}

// What the main screen shows whenever it is up, under anything over it.
void add_main_screen(Names& to) {
  add(to, {"bg_main", "spr_call", "spr_play", "spr_nota", "spr_latch"});
  for (const KeyDef& key : kKeys) to.push_back({key.sprite});
}

// The animals of one page of the contact book, in the roster's order, at
// the size the book shows them.
void add_page(Names& to, const World& world, int page) {
  // The roster of the main screen as it was last made, or as it will be.
  const std::vector<std::string> roster =
      shared_flags(world).animals.empty() ? make_roster() : shared_flags(world).animals;
  for (size_t i = 0; i < roster.size(); ++i)
    if (slot_of_entry(i).page == page)
      if (const AnimalKind* kind = find_animal_kind(roster[i])) to.push_back({kind->sprite, Animal::kBookScale});
}

// The grown-ups' screen.
void add_parental(Names& to) { add(to, {"bg_parental", "spr_back", "spr_credits", "spr_other"}); }

// What one tap brings up on the main screen with nothing over it: the call
// button's book, its first page first.
void add_main_screen_next(Names& to, const World& world) {
  add(to, {"spr_book", "spr_next", CloseCallButton::kSprite});
  add_page(to, world, 1);
}

// What comes at the end of a gesture already under way: the exit prompt
// a few frames after Back is let go, the latch's sum once it has been slid
// and pressed again.
void add_gestures_under_way(Names& to, const World& world) {
  if (const Control* control = world.first<Control>(); control && control->timer_armed(Control::kPromptTimer))
    add(to, {"spr_exit"});
  if (const SlideLatch* latch = world.first<SlideLatch>(); latch && (latch->dragging() || latch->returning()))
    add(to, {"spr_panel"});
}

// The incoming call's screen, if it is near.
void add_incoming_if_near(Names& to, World& world) {
  if (!incoming_call_near(world)) return;
  to.push_back({"bg_incoming"});
  to.push_back({next_caller_sprite(world)});
  add(to, {"spr_ans_yes", "spr_ans_no"});
}

Names main_room(World& world) {
  Names names;
  const SharedFlags& f = shared_flags(world);
  add_incoming_if_near(names, world);
  if (f.start_call == 1) {
    // A call: the animal called, which grows to full size 30 frames after
    // the tap, its rings, the speech bubble and the hang-up button.
    for (const Animal* animal : world.all_of<Animal>()) names.push_back({animal->kind().sprite});
    add(names, {"spr_call_ring", "spr_speech", CloseCallButton::kHangUpSprite});
  } else if (world.first<ContactAnimal>()) {
    // The book (its buttons come a few frames after it): the next page, or
    // a call to one of this page's animals, whose hang-up button comes at
    // once (its rings and speech bubble come seconds later, time enough to
    // make them then).
    add(names, {"spr_book", "spr_next", CloseCallButton::kSprite});
    add_page(names, world, f.animals_part % 3 + 1);
    add(names, {CloseCallButton::kHangUpSprite});
  } else if (world.first<Checker>()) {
    // The sum answered: the grown-ups' screen.
    add_parental(names);
  } else {
    add_main_screen_next(names, world);
    add_gestures_under_way(names, world);
  }
  add_main_screen(names);
  return names;
}

Names held_ready(World& world) {
  const std::string& room = world.room();
  if (room == kRoomMain) return main_room(world);
  // A screen just entered has not drawn yet: its own pictures are named.
  // Every other screen leads back to the main one, or between the grown-ups'
  // two. A child may tap the call button in the main screen's first frames,
  // long before its book could be decoded: what the main screen brings up
  // next is held too.
  Names names;
  if (room == kRoomIncoming) {
    add(names, {"bg_incoming", "spr_ans_yes", "spr_ans_no"});
    if (const IncCall* caller = world.first<IncCall>(); caller && caller->sprite) names.push_back({caller->sprite->name});
  }
  if (room == kRoomParental || room == kRoomCredits) {
    add_parental(names);
    add(names, {CreditsPages::kSprite, "spr_next"});
  }
  if (room == kRoomIncoming || room == kRoomParental) {
    add_main_screen(names);
    add_main_screen_next(names, world);
  }
  return names;
}

}  // namespace

bool incoming_call_near(const World& world) {
  const Control* control = world.first<Control>();
  if (!control || world.first<ContactAnimal>()) return false;
  const int64_t frames = control->frames_to_timer(Control::kIncomingCallTimer);
  return frames >= 1 && frames <= kIncomingCallLead;
}

std::string next_caller_sprite(World& world) {
  Random ahead = world.random().after_next_clock_reseed();
  const int k = ahead.below_or_equal(static_cast<int>(kCallers.size()) - 1);
  return picture_named(kCallers[size_t(k)].picture);
}

std::vector<HeldPicture> pictures_to_hold_ready(World& world) {
  // Each once, where it first comes, at the largest scale asked.
  Names names;
  std::map<std::string, size_t> at;
  for (const HeldPicture& held : held_ready(world)) {
    auto [it, fresh] = at.try_emplace(held.sprite, names.size());
    if (fresh) {
      names.push_back(held);
    } else {
      names[it->second].largest_scale = std::max(names[it->second].largest_scale, held.largest_scale);
    }
  }
  return names;
}

}  // namespace toy

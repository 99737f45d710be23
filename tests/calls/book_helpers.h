#pragma once
// Steps the game to a given state of the contact book.
#include "calls/animal.h"
#include "calls/animal_kinds.h"
#include "phone/control.h"
#include "support/game_harness.h"

namespace toy::testing {

// No incoming call in the middle of a long test.
inline void hold_off_incoming_calls(GameHarness& game) {
  if (Object* c = game.obj("control")) c->disarm_timer(Control::kIncomingCallTimer);
}

// Taps the call button and runs until page 1 has slid in.
inline void open_book(GameHarness& game) {
  hold_off_incoming_calls(game);
  game.tap(300, 930);
  game.run(45);
}

// From an open book at page 1, turns to page `page`, waiting each time until
// the next button takes taps and no animal is leaving.
inline bool book_settled(GameHarness& game) {
  for (Animal* a : game.world().all_of<Animal>())
    if (a->leaving() || a->sliding_in()) return false;
  return true;
}

inline void run_until_settled(GameHarness& game) {
  for (int i = 0; i < 200 && !book_settled(game); ++i) game.run(1);
}

inline void turn_to_page(GameHarness& game, int page) {
  while (game.flags().animals_part != page) {
    for (int i = 0; i < 200 && !(game.flags().next_clicked == 1 && book_settled(game)); ++i) game.run(1);
    game.tap(300, 912);
    game.run(1);
  }
  run_until_settled(game);
}

inline Animal* animal(GameHarness& game, const char* kind) { return game.as<Animal>(kind); }

}  // namespace toy::testing

/*
 * Reads the world after a frame and gathers a fixed sentence for each rule that does not hold.
 * Control enters at broken_rules, which passes one vector through the three checks, so several
 * breaks can be reported together and an empty vector means none was found. The sentences hold no
 * numbers, so a long run can use them as keys.
 */
#pragma once
// What must hold between any two frames on the main screen for the contact
// book, the play button and the slide latch to be whole. Each broken rule
// comes back as a sentence.
#include <string>
#include <vector>

#include "calls/animal.h"
#include "calls/book_buttons.h"
#include "common/shared_flags.h"
#include "grownups/checker.h"
#include "grownups/slide_latch.h"
#include "phone/nota_button.h"
#include "phone/play_button.h"
#include "phone/rooms.h"
#include "support/game_harness.h"

namespace toy::testing {

// Needs the play, nota and call buttons to exist whenever no animal does, as they are dereferenced
// directly.
inline void check_book(const World& w, std::vector<std::string>& out) {
  const SharedFlags& f = shared_flags(w);
  const auto animals = w.all_of<Animal>();
  if (w.all_of<BookCard>().size() > 1) out.push_back("more than one page card");
  if (animals.empty()) {
    if (f.start_call != 0) out.push_back("start_call 1 with no animal on screen");
    if (w.first<NextButton>()) out.push_back("a next button with no animal on screen");
    if (w.first<CloseCallButton>()) out.push_back("a close button with no animal on screen");
    if (!w.first<PlayButton>()->visible || !w.first<NotaButton>()->visible || !w.first<CallButton>()->visible)
      out.push_back("main controls hidden with no animal on screen");
    // An open gate may keep the keys shut too, so canclick must be 1 only when the gate is gone as
    // well.
    if (!w.first<Checker>() && f.canclick != 1) out.push_back("the keys shut with neither book nor gate");
  }
  // Stays false while all the animals are leaving; the keys may then be open or shut.
  bool open = false;
  for (const Animal* a : animals) {
    open = open || !a->leaving();
    const bool at_spot = a->x == Animal::kCallSpotX && a->y == Animal::kCallSpotY;
    if (a->growing() && !a->leaving() && !at_spot && !a->travelling_to_call_spot())
      out.push_back("a called animal away from the call spot");
  }
  if (open && f.canclick != 0) out.push_back("keys open under the book");
}

inline void check_play_button(const World& w, std::vector<std::string>& out) {
  const PlayButton* play = w.first<PlayButton>();
  // A pick or a stop may be due; the rules hold once it has come.
  if (!play || play->timer_armed(PlayButton::kGameTimer)) return;
  if (play->is_playing() != play->need_music()) out.push_back("the game and the music are not switched together");
  // -4 stands for no target. Comparing the two truths catches both directions: a target without
  // music, and music without a target.
  if ((shared_flags(w).current_btn != -4) != (play->need_music() == 1)) out.push_back("a target without the music");
}

inline void check_latch(World& w, std::vector<std::string>& out) {
  const SlideLatch* latch = w.first<SlideLatch>();
  if (!latch) return;
  if (latch->dragging() && !w.input().touch(Input::kPrimary).held) out.push_back("the latch drags with no finger");
  if (latch->dragging() && latch->returning()) out.push_back("the latch drags and returns at once");
  // x is compared exactly, so a return has to end on start_x itself, not merely near it.
  if (!latch->dragging() && !latch->returning() && !latch->timer_armed(SlideLatch::kReturnTimer) &&
      latch->x != latch->start_x())
    out.push_back("the latch rests away from home with no return due");
}

inline std::vector<std::string> broken_rules(GameHarness& game) {
  std::vector<std::string> out;
  World& w = game.world();
  // In other rooms nothing is checked, so an empty result there proves nothing.
  if (w.room() != kRoomMain) return out;
  check_book(w, out);
  check_play_button(w, out);
  check_latch(w, out);
  return out;
}

}  // namespace toy::testing

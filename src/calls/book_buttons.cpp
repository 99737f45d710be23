/*
 * Opens the contact book, turns its pages and closes it, with the state kept in the shared flags.
 * An accepted tap on CallButton puts up the card and page 1, and its timer brings NextButton
 * later. NextButton moves animals_part through the pages, while CloseCallButton leaves the closing
 * to the animals' own timers.
 */
#include "calls/book_buttons.h"

#include "calls/animal.h"
#include "calls/contact_book.h"
#include "common/shared_flags.h"
#include "engine/world.h"
#include "phone/play_button.h"

namespace toy {

CallButton::CallButton() : BounceCarrier(kName) {}

void CallButton::on_create() {
  set_sprite("spr_call");
  shared_flags(world()).animals_part = 1;
}

void CallButton::on_tap() {
  World& w = world();
  SharedFlags& f = shared_flags(w);
  f.answerNo_Pressed = 0;  // on every tap, taken or not
  // An accepted tap sets canclick to 0, so further taps cannot open a second book while it stays
  // so.
  if (f.canclick != 1) return;
  bounce_.start();
  w.stop_all_sounds();
  w.play_sound("snd_click", 0, false);
  if (auto* play = w.first<PlayButton>()) play->switch_off();
  f.canclick = 0;
  f.animals_part = 1;
  // The card of a book that closed a frame ago may not have gone yet.
  for (BookCard* card : w.all_of<BookCard>()) card->destroy();
  w.create<BookCard>(300, 490);
  show_page(w, 1);
  show_main_controls(w, false);
  arm_timer(kNextButtonTimer, kNextButtonDelay);
}

void CallButton::on_timer(int slot) {
  if (slot == kNextButtonTimer) world().create<NextButton>(NextButton::kX, NextButton::kY);
}

NextButton::NextButton() : BounceCarrier(kName) { depth = -20; }

void NextButton::on_create() {
  set_sprite("spr_next");
  // Here 0 means locked and 1 means free; the lock timer sets it to 1.
  shared_flags(world()).next_clicked = 0;
  arm_timer(kLockTimer, kLockFrames);
}

void NextButton::on_timer(int slot) {
  if (slot == kLockTimer) shared_flags(world()).next_clicked = 1;
}

void NextButton::on_tap() {
  World& w = world();
  SharedFlags& f = shared_flags(w);
  if (f.next_clicked == 0) return;  // locked: no sound, no bounce
  w.play_sound("snd_click", 0, false);
  // Once a tapped animal has set start_call, the page stays, but the button still clicks, bounces
  // and locks again.
  if (f.start_call == 0) {
    if (f.animals_part < 3) {
      // The old page number is needed here, so the removal comes before the increment: from page 2
      // it removes 2, then shows 3.
      remove_animals(w, f.animals_part);
      f.animals_part += 1;
      show_page(w, f.animals_part);
    } else {
      f.animals_part = 1;
      remove_animals(w, 3);
      show_page(w, 1);
    }
  }
  bounce_.start();
  f.next_clicked = 0;
  arm_timer(kLockTimer, kLockFrames);
}

BookCard::BookCard() : Object(kName) { depth = -5; }

void BookCard::on_create() { set_sprite("spr_book"); }

void BookCard::on_step() {
  // Animals that are leaving or in a call still count, so the card stays until the last one is
  // destroyed.
  if (world().all_of<Animal>().empty()) destroy();
}

CloseCallButton::CloseCallButton() : PressButton(kName, kSprite) { depth = -20; }

// Only the place and picture change; action stays the same, so hanging up also closes the book.
void CloseCallButton::become_hang_up() {
  x = NextButton::kX;
  y = NextButton::kY;
  set_sprite(kHangUpSprite);
}

void CloseCallButton::action() {
  // Exactly what Back does: every animal closes the book a moment later.
  for (Animal* a : world().all_of<Animal>()) a->start_close_down();
  destroy();
}

}  // namespace toy

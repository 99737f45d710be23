#pragma once
// An animal of the contact book (the shared behaviour of all twenty kinds):
// it slides in to its resting place, leaves to the left when the page turns
// or the book closes, and when tapped travels to the call spot, grows and
// runs its call.
#include "calls/animal_kinds.h"
#include "engine/object.h"

namespace toy {

class Animal : public Object {
 public:
  // Slot order is firing order; a call's timers start one another.
  enum Timer {
    kCloseDownTimer = 0,
    kRingDelayTimer = 1,
    kDialToneTimer = 2,
    kPickUpTimer = 3,
    kVoiceTimer = 4,
    kRepeatTimer = 5,
    kEndTimer = 6,
  };

  static constexpr const char* kGroup = "animal_base";
  static constexpr double kCallSpotX = 300;
  static constexpr double kCallSpotY = 450;

  Animal(const AnimalKind& kind, Slot slot);

  void on_create() override;
  void on_begin_frame() override;
  void on_key_pressed(int code) override;
  void on_tap() override;
  void on_hold() override;
  void on_step() override;
  void on_timer(int slot) override;
  void watch_vars(VarList& out) const override;

  const AnimalKind& kind() const { return kind_; }
  const Slot& slot() const { return slot_; }
  // Starts (or restarts) the tenth of a second before this animal closes the book.
  void start_close_down();

  int moving_first = 1;
  int removing = 0;
  int moving = 0;
  int pressed = 1;
  int grossing = 0;

 private:
  void slide_in();
  void approach();
  bool exit_step();  // false once the animal is gone
  void grow();
  void call_timer(int slot);

  const AnimalKind& kind_;
  Slot slot_;
  double rest_x_ = 0;
  double exit_x_ = 0;
  double row_y_ = 0;
};

}  // namespace toy

#pragma once
// An animal of the contact book (the shared behaviour of all twenty kinds):
// it slides in to its resting place, leaves to the left when the page turns
// or the book closes, and when tapped travels to the call spot, grows and
// runs its call.
#include "calls/animal_kinds.h"
#include "calls/call_cues.h"
#include "engine/object.h"
#include "phone/screen_roles.h"

namespace toy {

class Animal : public Object, public ContactAnimal {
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

  static constexpr double kCallSpotX = 300;
  static constexpr double kCallSpotY = 450;
  // The size of an animal in the book; only a call grows it, to full size.
  static constexpr double kBookScale = 0.5;

  Animal(const AnimalKind& kind, Slot slot);

  void on_create() override;
  void on_begin_frame() override;
  void on_key_pressed(int code) override;
  void on_tap() override;
  void on_hold() override;
  void on_step() override;
  void on_timer(int slot) override;
  void on_draw(Canvas& canvas) override;
  void watch_vars(VarList& out) const override;

  const AnimalKind& kind() const { return kind_; }
  const Slot& slot() const { return slot_; }
  // Starts (or restarts) the tenth of a second before this animal closes the book.
  void start_close_down();
  // Off to the left by its exit step; it is removed at its exit point.
  void leave() { removing_ = 1; }

  bool sliding_in() const { return moving_first_ == 1; }
  bool leaving() const { return removing_ == 1; }
  bool travelling_to_call_spot() const { return moving_ == 1; }
  bool growing() const { return grossing_ == 1; }
  // Where its call stands, as its cues draw it.
  CallLook call_look() const;

 private:
  void slide_in();
  void approach();
  bool exit_step();  // false once the animal is gone
  void grow();
  void call_timer(int slot);

  const AnimalKind& kind_;
  Slot slot_;
  // Named as the trace shows them.
  int moving_first_ = 1;  // sliding in to its place in the book
  int removing_ = 0;      // leaving to the left
  int moving_ = 0;        // travelling to the call spot
  int pressed_ = 1;       // a tap still places a call
  int grossing_ = 0;      // growing to full size for the call
  int64_t voice_at_ = -1;  // the frame its voice last started; for drawing only
  double rest_x_ = 0;
  double exit_x_ = 0;
  double row_y_ = 0;
};

}  // namespace toy

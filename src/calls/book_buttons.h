#pragma once
// The buttons of the contact book: the main screen's call button that opens
// it, the next button that turns its pages and the close button (a hang-up
// button during a call).
#include "phone/bounce_carrier.h"
#include "phone/press_button.h"

namespace toy {

class CallButton : public BounceCarrier {
 public:
  static constexpr const char* kName = "call";
  enum Timer { kNextButtonTimer = 0 };
  static constexpr int kNextButtonDelay = 2;

  CallButton();
  void on_create() override;
  void on_tap() override;
  void on_timer(int slot) override;
};

class NextButton : public BounceCarrier {
 public:
  static constexpr const char* kName = "next";
  enum Timer { kLockTimer = 0 };
  static constexpr int kLockFrames = 40;
  static constexpr double kX = 300;
  static constexpr double kY = 912;

  NextButton();
  void on_create() override;
  void on_tap() override;
  void on_timer(int slot) override;
};

// The page behind the animals, over the keypad. Only a picture: it goes
// when the last animal has gone.
class BookCard : public Object {
 public:
  static constexpr const char* kName = "book_card";
  BookCard();
  void on_create() override;
  void on_step() override;
};

class CloseCallButton : public PressButton {
 public:
  static constexpr const char* kName = "close_call";
  static constexpr const char* kSprite = "call_close";
  static constexpr const char* kHangUpSprite = "trybka_no";

  CloseCallButton();
  // During a call: down where the next button stood, with the hang-up picture.
  void become_hang_up();

 protected:
  void action() override;
};

}  // namespace toy

#pragma once
// The incoming-call screen: its controller with the caller table, the
// pulsing caller, and the answer and decline buttons.
#include "phone/bounce_carrier.h"

namespace toy {

// Holds the caller table for as long as the screen is up.
class ControlIncoming : public Object {
 public:
  ControlIncoming();
  void on_create() override;
  void on_room_end() override;
};

class IncCall : public Object {
 public:
  enum Timer { kLeaveTimer = 0 };
  static constexpr int kBackLeaveDelay = 3;

  IncCall();
  void on_create() override;
  void on_tap() override;
  void on_key_held(int code) override;
  void on_step() override;
  void on_timer(int slot) override;
  void watch_vars(VarList& out) const override;

  int calling = 1;  // pulse: 1 shrinking, 2 growing, 0 stopped
  int grossing = 0;
  int removing = 0;
};

// What the answer and decline buttons share: the bounce, and shrinking away
// with the caller after a decline.
class AnswerButton : public BounceCarrier {
 public:
  using BounceCarrier::BounceCarrier;
  void on_step() override;
  void watch_vars(VarList& out) const override;

  int removing = 0;
};

class AnsYes : public AnswerButton {
 public:
  enum Timer { kAnswerTimer = 0, kVoiceTimer = 1, kRepeatTimer = 2, kLeaveTimer = 3 };
  static constexpr int kButtonAnswerDelay = 12;
  static constexpr int kCallerAnswerDelay = 1;
  static constexpr double kPictureStep = 0.2;  // a new picture every five game frames

  AnsYes();
  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_timer(int slot) override;

 private:
  void answer();
};

class AnsNo : public AnswerButton {
 public:
  enum Timer { kShrinkTimer = 0, kLeaveTimer = 1 };
  static constexpr int kShrinkDelay = 12;
  static constexpr int kLeaveDelay = 20;

  AnsNo();
  void on_create() override;
  void on_tap() override;
  void on_timer(int slot) override;
};

}  // namespace toy

#pragma once
// The incoming-call screen: its controller with the caller table, the
// pulsing caller, and the answer and decline buttons.
#include <string>

#include "phone/bounce_carrier.h"

namespace toy {

// The voice of the caller the incoming-call screen shows ("" when none).
std::string caller_voice(const World& world);

// Holds the caller table for as long as the screen is up.
class ControlIncoming : public Object {
 public:
  static constexpr const char* kName = "control_incoming";

  ControlIncoming();
  void on_create() override;
  void on_room_end() override;
};

class IncCall : public Object {
 public:
  static constexpr const char* kName = "inc_call";
  enum Timer { kLeaveTimer = 0 };
  static constexpr int kBackLeaveDelay = 3;

  IncCall();
  void on_create() override;
  void on_tap() override;
  void on_key_held(int code) override;
  void on_step() override;
  void on_timer(int slot) override;
  void watch_vars(VarList& out) const override;

  // The pulse stops where it is; the caller keeps its scale.
  void stop_ringing() { calling_ = 0; }
  // Answered: the pulse stops and the caller grows to full size.
  void pick_up();
  // Declined: it shrinks to nothing with the buttons.
  void shrink_away() { removing_ = 1; }

  bool ringing() const { return calling_ != 0; }
  bool growing() const { return grossing_ == 1; }
  bool shrinking() const { return removing_ == 1; }

 private:
  // Named as the trace shows them.
  int calling_ = 1;  // pulse: 1 shrinking, 2 growing, 0 stopped
  int grossing_ = 0;
  int removing_ = 0;
};

// What the answer and decline buttons share: the bounce, and shrinking away
// with the caller after a decline.
class AnswerButton : public BounceCarrier {
 public:
  using BounceCarrier::BounceCarrier;
  void on_step() override;
  void watch_vars(VarList& out) const override;

  void shrink_away() { removing_ = 1; }

 private:
  int removing_ = 0;
};

class AnsYes : public AnswerButton {
 public:
  static constexpr const char* kName = "ans_yes";
  enum Timer { kAnswerTimer = 0, kVoiceTimer = 1, kRepeatTimer = 2, kLeaveTimer = 3 };
  static constexpr int kButtonAnswerDelay = 12;
  static constexpr int kCallerAnswerDelay = 1;
  static constexpr double kPictureStep = 0.2;  // a new picture every five game frames

  AnsYes();
  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_timer(int slot) override;

  // The answer step comes `frames` frames from now (again, if already due).
  void answer_in(int frames) { arm_timer(kAnswerTimer, frames); }

 private:
  void answer();
};

class AnsNo : public AnswerButton {
 public:
  static constexpr const char* kName = "ans_no";
  enum Timer { kShrinkTimer = 0, kLeaveTimer = 1 };
  static constexpr int kShrinkDelay = 12;
  static constexpr int kLeaveDelay = 20;

  AnsNo();
  void on_create() override;
  void on_tap() override;
  void on_timer(int slot) override;
};

}  // namespace toy

/*
 * Rings with a randomly chosen caller, then plays out an answer or a decline as a chain of timers
 * that ends in the main room. The controller copies the caller table into the shared flags and the
 * caller keeps its index in `k`, so the answer button can find the voice that belongs to the
 * picture. The buttons steer the caller through calls that only set its state; its step handler
 * then does the scaling frame by frame.
 */
#include "calls/incoming_call.h"

#include "calls/caller_table.h"
#include "calls/media_lists.h"
#include "common/shared_flags.h"
#include "engine/approx.h"
#include "engine/world.h"
#include "phone/picture_cycle.h"
#include "common/room_names.h"

namespace toy {

namespace {

constexpr double kShrinkStep = 0.03;
constexpr double kGrowStep = 0.03;
constexpr double kPulseStep = 0.01;
constexpr double kPulseLow = 0.65;
constexpr double kPulseHigh = 0.75;
constexpr double kRingingScale = 0.7;
constexpr int kVoiceDelay = 15;
constexpr int kVoiceGap = 90;
constexpr int kCallSoundPriority = 1;

void shrink(Object& o) {
  if (above(o.xscale, 0)) {
    o.xscale -= kShrinkStep;
    o.yscale -= kShrinkStep;
  }
}

}  // namespace

std::string caller_voice(const World& world) {
  const auto& table = shared_flags(world).incoming_call;
  const int k = shared_flags(world).k;
  // `k` has another use elsewhere and the table is empty once this screen closes, so a stale index
  // gives an empty name instead of a read past the end.
  if (k < 0 || size_t(k) >= table.size()) return "";
  return sound_named(table[size_t(k)].voice);
}

ControlIncoming::ControlIncoming() : Object(kName) {}

void ControlIncoming::on_create() {
  shared_flags(world()).incoming_call.assign(kCallers.begin(), kCallers.end());
}

// Released once, whichever way the screen closes.
void ControlIncoming::on_room_end() { shared_flags(world()).incoming_call.clear(); }

IncCall::IncCall() : Object(kName) {}

void IncCall::on_create() {
  World& w = world();
  w.random().reseed_from_clock();
  const auto& table = shared_flags(w).incoming_call;
  // The bound is inclusive: the draw is 0 to 19 for the twenty callers.
  const int k = w.random().below_or_equal(static_cast<int>(kCallers.size()) - 1);
  shared_flags(w).k = k;
  // The table may still be empty here; kCallers holds the same entries in the same order, so `k`
  // fits either.
  set_sprite(table.empty() ? picture_named(kCallers[size_t(k)].picture) : picture_named(table[size_t(k)].picture));
  calling_ = 1;
  grossing_ = 0;
  removing_ = 0;
  w.play_sound("snd_call", kCallSoundPriority, true);
  xscale = yscale = kRingingScale;
}

void IncCall::on_tap() {
  // Answering by touching the caller: no click, no bounce on the button.
  if (auto* yes = world().first<AnsYes>()) yes->answer_in(AnsYes::kCallerAnswerDelay);
}

void IncCall::on_key_held(int code) {
  // Re-armed while Back is down: the screen closes 3 frames after it is let go.
  if (code == kKeyBack) arm_timer(kLeaveTimer, kBackLeaveDelay);
}

void IncCall::on_timer(int slot) {
  if (slot == kLeaveTimer) world().goto_room(kRoomMain);
}

void IncCall::pick_up() {
  calling_ = 0;
  grossing_ = 1;
}

void IncCall::on_step() {
  if (removing_ == 1) shrink(*this);
  // From 0.7, ten steps reach 1.0; the tolerance in below() keeps rounding from adding an
  // eleventh.
  if (grossing_ == 1 && below(xscale, 1.0)) {
    xscale += kGrowStep;
    yscale += kGrowStep;
  }
  if (calling_ == 1) {
    if (above(xscale, kPulseLow)) {
      xscale -= kPulseStep;
      yscale -= kPulseStep;
    } else {
      // The growing branch below runs in this same step, so the caller goes from 0.65 to 0.66
      // without a pause. The turn at 0.75 costs one frame, which makes a full pulse 21 frames.
      calling_ = 2;
    }
  }
  if (calling_ == 2) {
    if (below(xscale, kPulseHigh)) {
      xscale += kPulseStep;
      yscale += kPulseStep;
    } else {
      calling_ = 1;
    }
  }
}

void IncCall::watch_vars(VarList& out) const {
  out.emplace_back("calling", calling_);
  out.emplace_back("grossing", grossing_);
  out.emplace_back("removing", removing_);
}

void AnswerButton::on_step() {
  if (removing_ == 1) shrink(*this);
  BounceCarrier::on_step();
}

void AnswerButton::watch_vars(VarList& out) const {
  BounceCarrier::watch_vars(out);
  out.emplace_back("removing", removing_);
}

AnsYes::AnsYes() : AnswerButton(kName) {}

void AnsYes::on_create() { set_sprite("spr_ans_yes"); }

void AnsYes::on_step() {
  AnswerButton::on_step();
  advance_picture(*this, kPictureStep);
}

void AnsYes::on_tap() {
  bounce_.start();
  world().play_sound("snd_click", 0, false);
  arm_timer(kAnswerTimer, kButtonAnswerDelay);
}

void AnsYes::answer() {
  World& w = world();
  w.stop_all_sounds();  // ends the ring, or a voice already speaking
  if (auto* caller = w.first<IncCall>()) caller->pick_up();
  // Hidden, not destroyed: this object's timers still have to play the voice and leave the room.
  visible = false;
  w.play_sound("snd_pick", kCallSoundPriority, false);
  arm_timer(kVoiceTimer, kVoiceDelay);
}

// From a tap on the button to the main room takes 12 + 15 + 90 + 90 = 207 frames. Each gap counts
// from the start of the voice, not its end.
void AnsYes::on_timer(int slot) {
  World& w = world();
  switch (slot) {
    case kAnswerTimer:
      answer();
      break;
    case kVoiceTimer:
      w.play_sound(caller_voice(w), kCallSoundPriority, false);
      arm_timer(kRepeatTimer, kVoiceGap);
      break;
    case kRepeatTimer:
      w.play_sound(caller_voice(w), kCallSoundPriority, false);
      arm_timer(kLeaveTimer, kVoiceGap);
      break;
    case kLeaveTimer:
      w.goto_room(kRoomMain);
      break;
    default:
      break;
  }
}

AnsNo::AnsNo() : AnswerButton(kName) {}

void AnsNo::on_create() { set_sprite("spr_ans_no"); }

void AnsNo::on_tap() {
  World& w = world();
  // Silencing comes first, since it would cut off the click as well.
  w.stop_all_sounds();
  w.play_sound("snd_click", 0, false);
  if (auto* caller = w.first<IncCall>()) caller->stop_ringing();
  arm_timer(kShrinkTimer, kShrinkDelay);
  bounce_.start();
}

void AnsNo::on_timer(int slot) {
  World& w = world();
  if (slot == kShrinkTimer) {
    if (auto* caller = w.first<IncCall>()) caller->shrink_away();
    if (auto* yes = w.first<AnsYes>()) yes->shrink_away();
    shrink_away();
    arm_timer(kLeaveTimer, kLeaveDelay);
  } else if (slot == kLeaveTimer) {
    w.goto_room(kRoomMain);
  }
}

}  // namespace toy

#include "calls/animal.h"

#include <algorithm>

#include "calls/contact_book.h"
#include "common/shared_flags.h"
#include "engine/approx.h"
#include "engine/geometry.h"
#include "engine/world.h"
#include "phone/main_input.h"

namespace toy {

namespace {

constexpr double kSlideSpeed = 15;
constexpr double kSlideStopDistance = 20;
constexpr double kApproachSpeed = 10;
constexpr double kApproachStopDistance = 10;
constexpr double kApproachAimX = Animal::kCallSpotX - 5;  // steers a little left of the spot
constexpr double kGrowthStep = 0.03;
constexpr double kBookScale = Animal::kBookScale;

constexpr int kDialToneDelay = 20;
constexpr int kPickUpDelay = 120;
constexpr int kVoiceDelay = 15;
constexpr int kCallSoundPriority = 1;
// The asset build fades every voice out 0.1 s before the shorter of its gap
// and this many frames; the speech bubble shows for as long.
constexpr int kLongestVoice = 90;

}  // namespace

Animal::Animal(const AnimalKind& kind, Slot slot) : Object(kind.name), kind_(kind), slot_(slot) {
  depth = -10;  // over the keypad
}

void Animal::on_create() {
  set_sprite(kind_.sprite);
  xscale = yscale = kBookScale;
  const ColumnPlaces& col = places_of(slot_.column);
  rest_x_ = col.rest_x;
  exit_x_ = col.exit_x;
  row_y_ = kRowY[size_t(slot_.row)];
  if (brings_close_button(kind_)) create_close_button(world());
}

void Animal::on_begin_frame() {
  // While an animal leaves, no press of the primary touch counts anywhere.
  if (removing_ == 1) world().input().clear_primary();
}

void Animal::start_close_down() { arm_timer(kCloseDownTimer, World::kFrameRate / 10); }

void Animal::on_key_pressed(int code) {
  if (code == kKeyBack) start_close_down();
}

void Animal::on_hold() {
  moving_ = 1;
  make_close_buttons_hang_up(world());
}

void Animal::on_tap() {
  if (pressed_ != 1) return;
  pressed_ = 0;
  shared_flags(world()).start_call = 1;
  arm_timer(kRingDelayTimer, kind_.ring_delay);
  drop_others(world(), kind_.name);
}

void Animal::on_step() {
  // When several movement steps are active the last one decides the frame's
  // movement, so the order matters for the kinds that run exit first.
  if (kind_.exit_first) {
    if (!exit_step()) return;
    approach();
    slide_in();
  } else {
    slide_in();
    approach();
    if (!exit_step()) return;
  }
  grow();
}

void Animal::slide_in() {
  if (moving_first_ != 1) return;
  if (point_distance(x, y, rest_x_, row_y_) > kSlideStopDistance) {
    move_towards(rest_x_, row_y_, kSlideSpeed);
  } else {
    // Not snapped: it rests up to 20 short of its rest point.
    speed = 0;
    moving_first_ = 0;
  }
}

void Animal::approach() {
  if (moving_ != 1) return;
  if (point_distance(x, y, kCallSpotX, kCallSpotY) > kApproachStopDistance) {
    move_towards(kApproachAimX, kCallSpotY, kApproachSpeed);
  } else {
    speed = 0;
    moving_ = 0;
    x = kCallSpotX;
    y = kCallSpotY;
    // At the call spot the slide-in is over: an animal sent here while it
    // still slid in would otherwise be carried back to its place in the book.
    moving_first_ = 0;
  }
}

bool Animal::exit_step() {
  if (removing_ != 1) return true;
  if (point_distance(x, y, exit_x_, row_y_) > kSlideStopDistance) {
    move_towards(exit_x_, row_y_, kSlideSpeed);
    pressed_ = 0;
    return true;
  }
  speed = 0;
  removing_ = 0;
  destroy();
  return false;
}

void Animal::grow() {
  if (grossing_ == 1 && below(xscale, 1.0)) {
    xscale += kGrowthStep;
    yscale += kGrowthStep;
  }
}

void Animal::on_timer(int slot) {
  if (slot == kCloseDownTimer) {
    close_book(world());
  } else {
    call_timer(slot);
  }
}

void Animal::call_timer(int slot) {
  World& w = world();
  switch (slot) {
    case kRingDelayTimer:
      grossing_ = 1;
      arm_timer(kDialToneTimer, kDialToneDelay);
      break;
    case kDialToneTimer:
      w.play_sound("snd_calling", kCallSoundPriority, false);
      arm_timer(kPickUpTimer, kPickUpDelay);
      break;
    case kPickUpTimer:
      w.play_sound("snd_pick", kCallSoundPriority, false);
      arm_timer(kVoiceTimer, kVoiceDelay);
      break;
    case kVoiceTimer:
      w.play_sound(kind_.voice, kCallSoundPriority, false);
      voice_at_ = w.frame();
      arm_timer(kRepeatTimer, kind_.voice_gap);
      break;
    case kRepeatTimer:
      if (shared_flags(w).answerNo_Pressed == 0) {
        w.play_sound(kind_.voice, kCallSoundPriority, false);
        voice_at_ = w.frame();
      }
      arm_timer(kEndTimer, kind_.voice_gap);
      break;
    case kEndTimer:
      set_main_input(w, &SharedFlags::canclick, 1);
      call_done(w);
      destroy();  // vanishes where it stands
      break;
    default:
      break;
  }
}

CallLook Animal::call_look() const {
  CallLook look;
  look.x = x;
  look.y = y;
  look.scale = xscale;
  look.frame = world().frame();
  if (removing_ == 1) return look;  // hung up: the call is over for the child
  // The call's timers say where it stands: the pick-up is due while the line
  // rings, and the voice, its repeat or the end once the animal is on the line.
  if (timer_armed(kPickUpTimer)) look.phase = CallPhase::ringing;
  if (timer_armed(kVoiceTimer) || timer_armed(kRepeatTimer) || timer_armed(kEndTimer))
    look.phase = CallPhase::on_the_line;
  const int64_t voice_frames = std::min(kind_.voice_gap, kLongestVoice) - World::kFrameRate / 10;
  look.speaking = voice_at_ >= 0 && world().frame() - voice_at_ < voice_frames;
  return look;
}

void Animal::on_draw(Canvas& canvas) {
  const CallLook look = call_look();
  draw_call_rings(canvas, world(), look);
  Object::on_draw(canvas);
  draw_speech_bubble(canvas, world(), look);
}

void Animal::watch_vars(VarList& out) const {
  out.emplace_back("moving_first", moving_first_);
  out.emplace_back("removing", removing_);
  out.emplace_back("moving", moving_);
  out.emplace_back("pressed", pressed_);
  out.emplace_back("grossing", grossing_);
}

}  // namespace toy

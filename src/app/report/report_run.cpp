/*
 * Plays a fixed series of phases by adding touches on top of the window's input. Each frame, feed
 * lifts the previous frame's touch, compares the frames spent in the phase with its limit and
 * moves on through enter, which notes the start frame and makes the new phase's tap. A tap with no
 * object, or a wait that runs out, leaves a message in went_wrong_ and the run carries on.
 */
#include "app/report/report_run.h"

#include <algorithm>
#include <cmath>

#include "app/game/pictures_ahead.h"
#include "common/room_names.h"
#include "engine/world.h"
#include "phone/control.h"

namespace toy {

namespace {

constexpr int64_t kSecond = World::kFrameRate;
constexpr int64_t kMostFramesToTheCall = 2400;
// Longer than the window holds the call's pictures ready before it.
constexpr int64_t kPacedBeforeCall = 3 * kSecond;
static_assert(kPacedBeforeCall > kIncomingCallLead);

// Each phase's name and the object its first frame taps, if any, in the
// order of ReportRun::Phase.
struct PhaseStart {
  const char* name;
  const char* tap;
};
constexpr PhaseStart kPhaseStarts[] = {
    {"settle", nullptr},     {"first book", "call"}, {"first close", "close_call"}, {"idle", nullptr},
    {"play", "play"},        {"waiting", nullptr},   {"incoming", nullptr},         {"answered", "ans_yes"},
    {"book", "call"},        {"page 2", "next"},     {"call", "lion"},              {"over", nullptr},
};

}  // namespace

// The idle time is rounded to whole frames and is never less than one, even for zero or negative
// seconds.
ReportRun::ReportRun(FrameInput& window, double idle_seconds)
    : window_(window), idle_frames_(std::max<int64_t>(1, std::llround(idle_seconds * double(kSecond)))) {}

void ReportRun::tap(World& world, const std::string& name) {
  const Object* o = world.first_named(name);
  if (!o) {
    // An earlier message is kept, since a later missing object may only follow from it.
    if (went_wrong_.empty()) went_wrong_ = phase_name_ + ": no " + name + " to tap";
    return;
  }
  const Rect r = o->bbox();
  world.input().touch_down(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  release_ = true;
}

// The phase name is set before the tap, so a failed tap is reported under the new phase, as in
// "page 2: no next to tap".
void ReportRun::enter(Phase phase, World& world) {
  const PhaseStart& start = kPhaseStarts[static_cast<int>(phase)];
  phase_ = phase;
  phase_name_ = start.name;
  phase_start_ = world.frame();
  if (start.tap) tap(world, start.tap);
}

bool ReportRun::feed(World& world) {
  if (!window_.feed(world)) return false;
  // The lift comes before the switch because a phase may start in this same frame, and its
  // touch_down on touch 0 must follow the touch_up.
  if (release_) {
    world.input().touch_up(0);
    release_ = false;
  }
  const int64_t in_phase = world.frame() - phase_start_;
  const bool on_main = world.room() == kRoomMain;
  switch (phase_) {
    case Phase::settle:
      if (in_phase >= kSecond) enter(Phase::first_book, world);
      break;
    case Phase::first_book:
      if (in_phase >= 2 * kSecond) enter(Phase::first_close, world);
      break;
    case Phase::first_close:
      if (in_phase >= 3 * kSecond) enter(Phase::idle, world);
      break;
    case Phase::idle:
      if (in_phase >= idle_frames_) enter(Phase::play, world);
      break;
    case Phase::play:
      if (in_phase >= 4 * kSecond) enter(Phase::waiting, world);
      break;
    case Phase::waiting:
      if (const Control* control = world.first<Control>()) {
        // A negative count is not taken as near. A count of exactly 3 * kSecond is, and one frame
        // more is not.
        const int64_t due = control->frames_to_timer(Control::kIncomingCallTimer);
        call_near_ = due >= 0 && due <= kPacedBeforeCall;
      }
      if (world.room() == kRoomIncoming) {
        enter(Phase::incoming, world);
      } else if (in_phase >= kMostFramesToTheCall) {
        // With no incoming screen there is nothing to answer, so the run skips incoming and
        // answered and goes on to the book.
        went_wrong_ = "waiting: no incoming call came";
        enter(Phase::book, world);
      }
      break;
    case Phase::incoming:
      if (in_phase >= 5 * kSecond) enter(Phase::answered, world);
      break;
    case Phase::answered:
      // Frame 1 of the phase lifts the tap on ans_yes, so the next tap comes in frame 2 at the
      // earliest.
      if (on_main && in_phase > 1) {
        enter(Phase::book, world);
      } else if (in_phase >= 10 * kSecond) {
        if (went_wrong_.empty()) went_wrong_ = "answered: the main screen did not come back";
        enter(Phase::book, world);
      }
      break;
    case Phase::book:
      if (in_phase >= 3 * kSecond) enter(Phase::page2, world);
      break;
    case Phase::page2:
      if (in_phase >= 3 * kSecond) enter(Phase::call, world);
      break;
    case Phase::call:
      if (in_phase >= 12 * kSecond) enter(Phase::over, world);
      break;
    case Phase::over:
      // The feed that enters this phase still returns true; the run ends at the following one.
      return false;
  }
  return true;
}

}  // namespace toy

#pragma once
// The run `toyphone --report` makes in the window: input of its own on top
// of the window's, in phases, so that every figure comes from the same
// road through the game. The window's events still arrive (it can still be
// closed), and the game does what it always does with the taps.
//
//   settle    1 s, untouched
//   first book  a tap on `call`, as a child taps at once: the contact book
//             opens while the pictures of later screens are still being
//             decoded, 2 s
//   first close  a tap on `close_call`: the animals leave and the book
//             closes, 3 s
//   idle      the idle seconds on the main screen, untouched (CPU measured)
//   play      a tap on `play`: music and the find-the-key game, 4 s
//   waiting   unpaced, until the incoming-call timer opens the incoming
//             screen (its last three seconds paced, as the window always
//             is, so that it has the time it has in play to make the
//             call's pictures ready)
//             screen (at most 2400 frames)
//   incoming  the incoming screen ringing for 5 s, then a tap on `ans_yes`
//   answered  the answered call until the main screen is back (at most 10 s)
//   book      a tap on `call`: the contact book's first page, 3 s
//   page 2    a tap on `next`, 3 s
//   call      a tap on `lion`: the whole call, 12 s
// then the run ends.
#include <cstdint>
#include <string>

#include "engine/frame.h"

namespace toy {

class ReportRun : public FrameInput {
 public:
  // `window`: the window's own input, fed first every frame.
  ReportRun(FrameInput& window, double idle_seconds);

  // False when the window closed or the last phase is over.
  bool feed(World& world) override;

  const std::string& phase() const { return phase_name_; }
  bool idle() const { return phase_ == Phase::idle; }
  // False while frames run as fast as they can (waiting for the call).
  bool paced() const { return phase_ != Phase::waiting || call_near_; }
  // Whether each phase's tap found the object it was meant for, and the
  // waits ended as planned; otherwise the phase that went wrong.
  bool went_as_planned() const { return went_wrong_.empty(); }
  const std::string& went_wrong() const { return went_wrong_; }

 private:
  enum class Phase { settle, first_book, first_close, idle, play, waiting, incoming, answered, book, page2, call, over };
  void enter(Phase phase, World& world);
  // Taps the centre of the first object named `name`.
  void tap(World& world, const std::string& name);

  FrameInput& window_;
  int64_t idle_frames_;
  Phase phase_ = Phase::settle;
  std::string phase_name_ = "settle";
  int64_t phase_start_ = 0;  // the world's frame before the phase's first
  bool release_ = false;     // the tap of the last frame goes up in this one
  std::string went_wrong_;
  bool call_near_ = false;  // the incoming call is due within three seconds
};

}  // namespace toy

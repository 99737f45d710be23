#pragma once
// Keeps the game at its frame rate on a display of any refresh rate, where
// the only chance to run is the display's own frame (a browser's animation
// frame): asked at every display frame, it says how many game frames are
// due, at most one on a display of 30 Hz or more, so that at 60, 90 or
// 120 Hz the game runs on every second, third or fourth display frame.
// Display frames come a little early or late; a game frame that is due
// within `slack` of now counts as due, so that such jitter never costs a
// whole display frame. After a stall (a hidden page, a slow frame) the
// clock starts again from now instead of racing to catch up.
#include <algorithm>

namespace toy {

class AnimationFrameClock {
 public:
  explicit AnimationFrameClock(int frame_rate) : period_(1000.0 / frame_rate) {}

  // How many game frames to run at the display frame at `now_ms`: 0, 1, or
  // on a display slower than the game, 2.
  int due(double now_ms) {
    if (!started_) {
      started_ = true;
      next_ = now_ms;
    }
    const double slack = std::min(4.0, period_ / 4);
    if (now_ms - next_ > kStallMs) next_ = now_ms;
    int frames = 0;
    while (frames < 2 && now_ms + slack >= next_) {
      next_ += period_;
      ++frames;
    }
    return frames;
  }

 private:
  static constexpr double kStallMs = 250;
  double period_;
  double next_ = 0;
  bool started_ = false;
};

}  // namespace toy

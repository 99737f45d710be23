#pragma once
// What every window of the room shares: the size it opens at and the pace
// of its frames. The game's window and the bare window the benchmarks
// compare it with use the same, so that they differ only in what they draw.
#include <SDL.h>

#include <algorithm>

#include "engine/room.h"

namespace toy {

inline constexpr int kWindowRoomWidth = kRoomWidth;
inline constexpr int kWindowRoomHeight = kRoomHeight;

// The largest window of the room's shape that fits the screen's usable area.
inline void initial_window_size(int& w, int& h) {
  SDL_Rect usable{0, 0, kWindowRoomWidth, kWindowRoomHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  const double scale = std::min(0.92 * usable.h / kWindowRoomHeight, 0.92 * usable.w / kWindowRoomWidth);
  w = std::max(200, static_cast<int>(kWindowRoomWidth * scale));
  h = std::max(340, static_cast<int>(kWindowRoomHeight * scale));
}

// Waits out the rest of the frame so that the game keeps its frame rate
// whatever the display's refresh rate.
class FramePacer {
 public:
  explicit FramePacer(int frame_rate) : freq_(SDL_GetPerformanceFrequency()), rate_(frame_rate), next_(SDL_GetPerformanceCounter()) {}
  void wait() {
    next_ += freq_ / Uint64(rate_);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now < next_) {
      SDL_Delay(static_cast<Uint32>((next_ - now) * 1000 / freq_));
    } else if (now - next_ > freq_ / 4) {
      next_ = now;  // fell far behind (a stall): do not race to catch up
    }
  }

 private:
  Uint64 freq_;
  int rate_;
  Uint64 next_;
};

}  // namespace toy

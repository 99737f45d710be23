#pragma once
// The input state of one frame: five touch points and the keys the game uses.
// A platform adapter (window or script) writes it before the frame's stages;
// game objects only read it.
#include <array>

namespace toy {

// Key codes the game listens to.
inline constexpr int kKeyBack = 8;
inline constexpr int kKeySpace = 32;

struct TouchPoint {
  bool held = false;      // down during this frame
  bool pressed = false;   // went down in this frame
  bool released = false;  // went up in this frame
  double x = 0;           // room coordinates
  double y = 0;
};

class Input {
 public:
  static constexpr int kTouchPoints = 5;
  static constexpr int kPrimary = 0;

  // Reading. Out-of-range points read as idle.
  const TouchPoint& touch(int point) const;
  bool key_held(int code) const;
  bool key_pressed(int code) const;

  // Makes the primary touch read as idle for the rest of this frame; its
  // position is kept, and the next frame sees the real state again.
  void clear_primary();

  // Writing, for platform adapters.
  void begin_frame();  // forgets last frame's edges
  void touch_down(int point, double x, double y);
  void touch_move(int point, double x, double y);
  void touch_up(int point);
  void key_down(int code);
  void key_up(int code);

  static constexpr std::array<int, 2> kKnownKeys = {kKeyBack, kKeySpace};

 private:
  struct KeyState {
    bool held = false;
    bool pressed = false;
  };
  KeyState* key(int code);
  const KeyState* key(int code) const;

  std::array<TouchPoint, kTouchPoints> touches_{};
  std::array<KeyState, kKnownKeys.size()> keys_{};
  bool primary_cleared_ = false;
  TouchPoint cleared_primary_{};  // what touch 0 reads as while cleared
};

}  // namespace toy

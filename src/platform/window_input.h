#pragma once
// Turns SDL events into the game's input state: the left mouse button is
// touch 0, real fingers take touch points 0 to 4, Backspace, Escape and the
// Android Back key are the Back key, and the space bar is the space key.
//
// A press and its release that arrive within one frame are spread over two
// frames, so that a quick click still shows as a press.
//
// Being minimised or hidden (or sent to the background on a phone) and then
// shown again reaches the game as a pause report.
#include <SDL.h>

#include <array>
#include <functional>
#include <vector>

#include "engine/frame.h"
#include "engine/input.h"

namespace toy {

class WindowInput : public FrameInput {
 public:
  explicit WindowInput(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Takes every waiting SDL event into the world's next frame; false when
  // the window is to close.
  bool feed(World& world) override;

  // Starts a frame: forgets the last frame's edges and applies releases held
  // over from it.
  void begin_frame(Input& input);
  // Returns false when the event asks the game to close.
  bool handle(const SDL_Event& ev, Input& input);
  // An exposed, resized or refocused window, another display or a lost
  // renderer may have lost the picture (or changed its size): `changed`
  // runs on each such event, before the frame draws.
  void on_window_change(std::function<void()> changed) { window_changed_ = std::move(changed); }
  // F11 or Alt+Enter was pressed.
  void on_full_screen_key(std::function<void()> pressed) { full_screen_key_ = std::move(pressed); }
  // The player pointed with the mouse (true) or with a finger (false).
  void on_pointing(std::function<void(bool mouse)> pointed) { pointing_ = std::move(pointed); }

 private:
  // Notes the window going away and coming back; true when it came back.
  bool came_back(const SDL_Event& ev);
  static bool picture_may_be_lost(const SDL_Event& ev);
  void down(Input& input, int point, double x, double y);
  void up(Input& input, int point);
  int finger_slot(SDL_FingerID id, bool claim);
  void finger_to_room(const SDL_TouchFingerEvent& finger, double& x, double& y) const;

  SDL_Renderer* renderer_;
  std::array<bool, Input::kTouchPoints> went_down_{};   // in this frame
  std::vector<int> deferred_ups_;                       // touch points to release next frame
  std::vector<int> deferred_key_ups_;
  std::array<bool, 2> key_went_down_{};
  std::array<SDL_FingerID, Input::kTouchPoints> fingers_{};
  std::array<bool, Input::kTouchPoints> finger_used_{};
  bool away_ = false;
  std::function<void()> window_changed_;
  std::function<void()> full_screen_key_;
  std::function<void(bool mouse)> pointing_;
};

}  // namespace toy

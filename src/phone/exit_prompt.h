#pragma once
// The exit prompt: shown for 30 frames after a first Back press on the main
// screen. While it exists no press of the primary touch reaches anything.
#include "engine/object.h"

namespace toy {

class ExitPrompt : public Object {
 public:
  static constexpr const char* kName = "exit";
  enum Timer { kLifetimeTimer = 0 };
  static constexpr int kLifetime = 30;

  ExitPrompt();

  void on_create() override;
  void on_begin_frame() override;
  void on_timer(int slot) override;
};

// Something else takes the screen (the arithmetic gate): a prompt showing
// goes at once, and a second Back no longer quits.
void dismiss_exit_prompt(World& world);

}  // namespace toy

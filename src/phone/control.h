#pragma once
// The main screen's controller. Created anew on every entry to the main
// screen: it resets the shared input flags, rebuilds the animal roster and
// schedules the next incoming call. It also owns the Back key there: a first
// press shows the exit prompt, a second press while it shows ends the game.
#include <functional>
#include <vector>

#include "engine/object.h"

namespace toy {

class Control : public Object {
 public:
  static constexpr const char* kName = "control";
  enum Timer { kIncomingCallTimer = 0, kPromptTimer = 1 };

  // `on_created` runs after the input flags are set (the roster is built
  // there).
  explicit Control(std::vector<std::function<void(World&)>> on_created = {});

  void on_create() override;
  void on_timer(int slot) override;
  void on_key_held(int code) override;
  void on_room_end() override;

 private:
  std::vector<std::function<void(World&)>> on_created_;
  bool leaving_for_call_ = false;
};

// Whether an animal of the contact book or of a call is on the screen.
bool any_animal_on_screen(const World& world);

}  // namespace toy

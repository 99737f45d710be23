#pragma once
// The game's shared flags: plain numbers read and written by several parts of
// the game (0 off, 1 on; -4 for "no key", -1 for "nothing pending"). They are
// the only mutable state shared outside objects. The world keeps them as the
// game's state, so that a restart or a test starts from a clean set, and
// traces them as the `globals` line; a new flag is added here alone.
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/world.h"

namespace toy {

struct SharedFlags : GameState {
  int canclick = 0;      // the main screen's controls take taps
  int canclick1 = 0;     // Back handling and dialogs take input
  int isexit = 0;        // exit prompt: 0 none, 1 showing, 2 ending
  int current_btn = -4;  // key number of the find-the-key target
  int k = 0;             // the target's rocking direction; the chosen caller on the incoming-call screen
  int start_call = 0;    // an outgoing call has been placed
  int animals_part = 1;  // the contact page shown, 1 to 3
  int next_clicked = 0;  // the next button takes taps
  int answerNo_Pressed = 0;  // the call was closed early: the voice repeat stays silent
  int rate = -1;         // the rating counter; -1 until it is read in this run
  int no14 = 0;          // the promotion server has nothing to promote

  // The animal roster of this visit to the main screen, in roster order.
  std::vector<std::string> animals;
  // The incoming call's caller table: picture and voice numbers per caller;
  // present only while the incoming-call screen is up.
  struct Caller {
    int picture;
    int voice;
  };
  std::vector<Caller> incoming_call;

  // Every flag by name, in a fixed order, for the trace.
  template <class F>
  void visit(F&& f) const {
    f("canclick", canclick);
    f("canclick1", canclick1);
    f("isexit", isexit);
    f("current_btn", current_btn);
    f("k", k);
    f("start_call", start_call);
    f("animals_part", animals_part);
    f("next_clicked", next_clicked);
    f("answerNo_Pressed", answerNo_Pressed);
    f("rate", rate);
    f("no14", no14);
  }

  void reset() override { *this = SharedFlags{}; }
  void trace_globals(nlohmann::ordered_json& line) const override {
    visit([&line](const char* name, int value) { line[name] = value; });
  }
};

// The flags of the game on `world`.
inline SharedFlags& shared_flags(World& world) { return world.game_state<SharedFlags>(); }
inline const SharedFlags& shared_flags(const World& world) {
  return const_cast<World&>(world).game_state<SharedFlags>();
}

}  // namespace toy

#pragma once
// The state a game shares outside its objects (its globals), kept by the
// world for the life of a game. The world knows only how to start it afresh
// when the game restarts and how to ask it for the trace's `globals` line;
// what it holds is the game's own (common/shared_flags.h for this game).
#include <nlohmann/json.hpp>

namespace toy {

class GameState {
 public:
  virtual ~GameState() = default;
  // Back to how every game begins (a restart).
  virtual void reset() = 0;
  // Adds each global to the `globals` line of the trace, in a fixed order.
  virtual void trace_globals(nlohmann::ordered_json& line) const = 0;
};

}  // namespace toy

#pragma once
// Everything a host hands the game besides sound and drawing: the data
// folder's store, the analytics queue, the network, the device's answers,
// the links it opens, its debug log and the trace. The desktop builds
// DesktopServices; another port hands a driver its own.
#include <string>
#include <vector>

#include "engine/world.h"

namespace toy {

class GameServices {
 public:
  virtual ~GameServices() = default;

  // Called once by the driver, after it has checked its own input and
  // before the world is made: opens what the run writes to (the trace).
  // "" when the run can go on; otherwise what stops it.
  virtual std::string open() = 0;
  // What the run refused from outside but goes on without (an environment
  // override that is not clean text): one message each, to show at start.
  virtual const std::vector<std::string>& notices() const = 0;
  // The world's configuration with these services filled in; sound,
  // drawing, assets and the room's size are the driver's.
  virtual WorldConfig world_config(const AssetCatalog& assets) = 0;
  // Flushes and closes the trace; "" when it was written whole, otherwise
  // the message naming the file. Called once the game is over.
  virtual std::string finish() = 0;
};

}  // namespace toy

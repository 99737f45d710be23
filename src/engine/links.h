#pragma once
// What the game asks of the platform to open a link (a store page, a web
// page). Whether the platform manages it is not the game's concern.
#include <string>

namespace toy {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void open(const std::string& url) = 0;
};

}  // namespace toy

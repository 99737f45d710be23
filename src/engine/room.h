#pragma once
// A room (screen): the objects placed on it, in creation order, a background
// picture and the entry step that runs once they all exist.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toy {

class Object;
class World;

struct Placement {
  std::function<std::unique_ptr<Object>()> make;
  double x = 0;
  double y = 0;
};

struct RoomDef {
  std::string name;
  std::string background;  // sprite drawn behind everything, top-left at (0, 0); may be empty
  std::vector<Placement> placements;
  std::function<void(World&)> entry;  // may be empty
};

template <class T, class... Args>
Placement place(double x, double y, Args... args) {
  return Placement{[=] { return std::unique_ptr<Object>(new T(args...)); }, x, y};
}

}  // namespace toy

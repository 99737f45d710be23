#pragma once
// A room (screen): the objects placed on it, in creation order, a background
// picture and the entry step that runs once they all exist.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toy {

// The size of every room, in room pixels: a portrait screen whose vertical
// centre line is x = 300. Windows show it scaled to fit.
inline constexpr int kRoomWidth = 600;
inline constexpr int kRoomHeight = 1024;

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

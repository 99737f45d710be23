#pragma once
// A game object: something on a room with a position, an optional picture and
// handlers that the frame loop calls in a fixed order (see world.h).
//
// Handlers are virtual methods with empty defaults; an object overrides the
// ones it needs. Timers are numbered slots that fire in slot order.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/async_event.h"
#include "engine/geometry.h"

namespace toy {

class World;
class Canvas;
struct SpriteInfo;

// The object's own fields, by name, for the trace's state lines.
using VarList = std::vector<std::pair<std::string, double>>;

class Object {
 public:
  static constexpr int kTimerSlots = 12;

  explicit Object(std::string name);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // --- handlers, in frame order ---------------------------------------
  virtual void on_create() {}
  virtual void on_game_start() {}  // once a start, after the first room's objects exist
  virtual void on_room_start() {}  // every room entry, after the room's entry step
  virtual void on_begin_frame() {}
  virtual void on_timer(int /*slot*/) {}
  virtual void on_key_held(int /*code*/) {}
  virtual void on_key_pressed(int /*code*/) {}
  virtual void on_tap() {}             // primary touch went down over the object
  virtual void on_hold() {}            // primary touch is down over the object
  virtual void on_global_press() {}    // primary touch went down anywhere
  virtual void on_global_release() {}  // primary touch went up anywhere
  virtual void on_step() {}
  virtual void on_draw(Canvas& canvas);  // default: the sprite at its place
  virtual void on_room_end() {}          // the room is left while the object exists
  virtual void on_destroy() {}
  // An event from outside, between frames. Returning true consumes it: the
  // objects after this one do not see it.
  virtual bool on_async(const AsyncEvent& /*event*/) { return false; }

  // --- trace -----------------------------------------------------------
  virtual void watch_vars(VarList& /*out*/) const {}
  // Fields that are not single numbers (lists), added to the same "vars".
  virtual void watch_other_vars(nlohmann::ordered_json& /*vars*/) const {}
  // Extra members for the object's create line in the trace.
  virtual void describe_creation(nlohmann::ordered_json& /*out*/) const {}

  // --- timers ----------------------------------------------------------
  // Arms `slot` to fire `frames` frames from the current one; arming again
  // replaces the count. frames < 1 disarms.
  void arm_timer(int slot, int frames);
  void disarm_timer(int slot);
  bool timer_armed(int slot) const;
  // How many frames from the current one `slot` fires (1: in the next
  // frame); -1 when it is not armed.
  int64_t frames_to_timer(int slot) const;

  // --- identity and place ----------------------------------------------
  const std::string& name() const { return name_; }
  int id() const { return id_; }
  bool alive() const { return alive_; }
  World& world() const { return *world_; }
  void destroy();

  // The axis-aligned rectangle enclosing the picture at the current scale and
  // turn; an empty rectangle at (x, y) for an object without a picture.
  Rect bbox() const;
  void set_sprite(const std::string& name);  // from the world's asset catalog
  // Heads towards (tx, ty) at `spd` pixels a frame.
  void move_towards(double tx, double ty, double spd);

  double x = 0;
  double y = 0;
  double speed = 0;
  double direction = 0;  // degrees, counterclockwise
  const SpriteInfo* sprite = nullptr;
  double frame = 0;
  double xscale = 1;
  double yscale = 1;
  double angle = 0;
  bool visible = true;
  int depth = 0;  // lower draws nearer the viewer
  bool persistent = false;  // lives across rooms
  bool suspended = false;   // skipped by every stage while set

 private:
  friend class World;
  std::string name_;
  int id_ = -1;
  bool alive_ = true;
  World* world_ = nullptr;
  std::array<int64_t, kTimerSlots> timer_due_{};  // frame number, 0 when off
};

}  // namespace toy

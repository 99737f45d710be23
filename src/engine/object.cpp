/*
 * Gives game objects their default drawing, timers, bounds and heading, leaning on the World they
 * belong to for the frame count and the assets.
 */
#include "engine/object.h"

#include <cmath>
#include <numbers>

#include "engine/canvas.h"
#include "engine/world.h"

namespace toy {

Object::Object(std::string name) : name_(std::move(name)) {}
Object::~Object() = default;

void Object::on_draw(Canvas& canvas) {
  if (sprite) canvas.draw_sprite(*sprite, static_cast<int>(frame), x, y, xscale, yscale, angle, 1.0);
}

void Object::arm_timer(int slot, int frames) {
  if (slot < 0 || slot >= kTimerSlots) return;
  // Stores the frame number the timer is due at, not a countdown, with 0 for off. Arming needs
  // world_ to be set; disarming does not.
  timer_due_[slot] = frames < 1 ? 0 : world_->timer_due(frames);
}

void Object::disarm_timer(int slot) {
  if (slot >= 0 && slot < kTimerSlots) timer_due_[slot] = 0;
}

bool Object::timer_armed(int slot) const { return slot >= 0 && slot < kTimerSlots && timer_due_[slot] != 0; }

int64_t Object::frames_to_timer(int slot) const {
  if (!timer_armed(slot) || !world_) return -1;
  return timer_due_[slot] - world_->frame();
}

void Object::destroy() {
  if (world_) world_->destroy(*this);
}

Rect Object::bbox() const {
  if (!sprite) return Rect{x, y, x, y};
  return enclosing_rect(sprite->local_rect(), xscale, yscale, angle, x, y);
}

void Object::set_sprite(const std::string& name) { sprite = &world_->assets().require_sprite(name); }

void Object::move_towards(double tx, double ty, double spd) {
  // The heading is fixed at this moment and does not follow a target that moves later; x and y
  // stay unchanged here.
  direction = point_direction(x, y, tx, ty);
  speed = spd;
}

}  // namespace toy

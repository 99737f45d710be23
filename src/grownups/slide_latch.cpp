#include "grownups/slide_latch.h"

#include <cmath>

#include "engine/approx.h"
#include "engine/asset_catalog.h"
#include "engine/world.h"
#include "grownups/checker.h"
#include "common/room_names.h"

namespace toy {

SlideLatch::SlideLatch() : Object(kName) {}

void SlideLatch::on_create() {
  set_sprite("spr_latch");
  start_x_ = x;
  travel_ = (sprite ? sprite->width : 0) - kTravelSlack;
  md_ = false;
  comeback_ = false;
}

void SlideLatch::on_tap() {
  if (comeback_) return;
  md_ = true;
  if (!same(x, open_x())) return;
  // The second press at the far end: the gate opens and the latch heads
  // home at once, so a failed answer means starting over with the drag.
  md_ = false;
  comeback_ = true;
  World& w = world();
  w.play_sound("snd_click", 0, false);
  // The gate takes the main screen's input as it opens.
  w.create<Checker>(w.room_width() / 2, w.room_height() / 2, id());
}

void SlideLatch::on_global_release() {
  if (!comeback_) let_go();
}

void SlideLatch::let_go() {
  // Every release restarts the count; the latch stays where it was let go.
  arm_timer(kReturnTimer, kReturnSeconds * World::kFrameRate);
  md_ = false;
}

void SlideLatch::on_step() {
  const TouchPoint& touch = world().input().touch(Input::kPrimary);
  // A release can be swallowed (the exit prompt clears the primary touch);
  // a drag whose finger no longer reads as down ends as if let go here.
  if (md_ && !touch.held) let_go();
  if (md_) {
    const double touch_x = touch.x;
    // The latch stays on its line, so the distance is along x alone; far
    // enough to either side puts it at the open position.
    x = std::fabs(touch_x - start_x_) < travel_ ? touch_x : open_x();
  } else if (comeback_) {
    slide_home();
  }
}

void SlideLatch::slide_home() {
  const double gap = start_x_ - x;
  if (std::fabs(gap) <= kHomeSpeed) {
    x = start_x_;  // arrival: exactly on the start point
    comeback_ = false;
  } else {
    x += gap > 0 ? kHomeSpeed : -kHomeSpeed;
  }
}

void SlideLatch::on_timer(int slot) {
  if (slot != kReturnTimer) return;
  comeback_ = true;
  md_ = false;
}

void SlideLatch::open() { world().goto_room(kRoomParental); }

void SlideLatch::watch_vars(VarList& out) const {
  out.emplace_back("md", md_ ? 1 : 0);
  out.emplace_back("comeback", comeback_ ? 1 : 0);
}

}  // namespace toy

#pragma once
// The slide latch on the main screen, the first hurdle to the grown-ups'
// screen: drag it left by its travel, let go, and press it again where it was
// let go, within the return time. Any other handling leaves it to slide home.
//
// States (md, comeback): resting (0, 0), dragging (1, 0), returning (0, 1).
// The return timer runs beside them and is restarted by every release.
#include "engine/object.h"

namespace toy {

class SlideLatch : public Object {
 public:
  static constexpr const char* kName = "slide_latch";
  enum Timer { kReturnTimer = 0 };
  static constexpr double kHomeSpeed = 100;  // pixels a frame
  static constexpr int kReturnSeconds = 3;
  // The picture's width less this is the travel.
  static constexpr double kTravelSlack = 30;

  SlideLatch();

  void on_create() override;
  void on_tap() override;             // press on the latch
  void on_global_release() override;  // release anywhere
  void on_step() override;
  void on_timer(int slot) override;
  void watch_vars(VarList& out) const override;

  // The gate runs this on a right answer.
  void open();

  double start_x() const { return start_x_; }
  double travel() const { return travel_; }
  double open_x() const { return start_x_ - travel_; }
  bool dragging() const { return md_; }
  bool returning() const { return comeback_; }

 private:
  void let_go();
  void slide_home();

  double start_x_ = 0;
  double travel_ = 0;
  bool md_ = false;
  bool comeback_ = false;
};

}  // namespace toy

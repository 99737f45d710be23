#pragma once
// The arithmetic gate: a panel over the dimmed main screen asking for the
// sum of two whole numbers from 0 to 20, with four answers to tap. A right
// answer opens the grown-ups' screen; a wrong one, a tap beside the panel or
// Back closes the gate. While it is up the main screen takes no taps.
//
// The answers' hit boxes and their labels are laid out independently: the
// boxes stand 69 pixels apart, the labels 70.6.
#include <array>

#include "common/shared_flags.h"
#include "engine/geometry.h"
#include "engine/object.h"
#include "grownups/input_hold.h"
#include "phone/main_input.h"
#include "phone/screen_roles.h"

namespace toy {

class Checker : public Object, public TakesBackKey, public MainInputHold {
 public:
  static constexpr const char* kName = "checker";
  enum Timer { kGuardTimer = 0, kCloseTimer = 1 };
  static constexpr int kGuardFrames = 2;
  static constexpr int kCloseAfterTap = 1;
  static constexpr int kCloseAfterBack = 3;
  static constexpr int kMaxAddend = 20;
  static constexpr double kBoxSize = 59;
  static constexpr int kNoTarget = -1;

  // `target_id`: the object whose open action a right answer runs.
  explicit Checker(int target_id);

  void on_create() override;
  void on_timer(int slot) override;
  void on_key_pressed(int code) override;
  void on_global_press() override;
  void on_draw(Canvas& canvas) override;
  void on_room_end() override;
  void keep_for_later(int SharedFlags::*flag, int value) override { input_.keep_for_later(flag, value); }
  void watch_vars(VarList& out) const override;
  void watch_other_vars(nlohmann::ordered_json& vars) const override;
  void describe_creation(nlohmann::ordered_json& out) const override;

  int a() const { return a_; }
  int b() const { return b_; }
  int sum() const { return c_; }
  const std::array<int, 4>& answers() const { return d_; }
  // Top-left corners of the hit boxes, in display order.
  const std::array<Vec2, 4>& boxes() const { return but_; }
  Rect panel() const { return Rect{panel_x_, panel_y_, panel_x_ + panel_w_, panel_y_ + panel_h_}; }
  bool answered() const { return capcha_; }

 private:
  void answer(int position);

  int target_id_;
  InputHold input_;
  int ist_ = kNoTarget;
  int a_ = 0;
  int b_ = 0;
  int c_ = 0;
  std::array<int, 4> d_{};
  std::array<Vec2, 4> but_{};
  bool capcha_ = false;
  double panel_x_ = 0;
  double panel_y_ = 0;
  double panel_w_ = 0;
  double panel_h_ = 0;
};

}  // namespace toy

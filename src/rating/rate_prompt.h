#pragma once
// The rating prompt: every third launch the main screen opens with a small
// dialog asking the grown-up to rate the game in the store. "yes" opens the
// game's store page and "no" declines; either ends the prompting for good
// (the marker file). The close button, a tap beside the dialog or Back leave
// the question open for three more launches.
#include <string>

#include "build_settings.h"
#include "engine/object.h"
#include "phone/press_button.h"
#include "phone/screen_roles.h"

namespace toy {

inline constexpr const char* kRateCounterFile = "rate.ini";
inline constexpr const char* kRateAnsweredFile = "click_rate";
inline const std::string kGameStorePage = std::string("market://details?id=") + build_settings::kAppId;

class World;

// The rating check that ends every entry into the main screen, after all
// sound has stopped. Only the first entry of a run reads and counts.
void run_rating_check(World& world);

// The dialog: its picture is the area of the prompt. While it is up, Back
// is its "no" button's.
class RateDialog : public Object, public TakesBackKey {
 public:
  static constexpr const char* kName = "rate";
  RateDialog();
  void on_create() override;
  void on_draw(Canvas& canvas) override;
  void on_global_press() override;
  void on_destroy() override;
};

class RateYes : public PressButton {
 public:
  RateYes();

 protected:
  void action() override;
};

class RateNo : public PressButton {
 public:
  static constexpr int kBackKeyDelay = 2;
  RateNo();
  void on_tap() override;
  void on_key_pressed(int code) override;

 protected:
  void action() override;
};

class CloseRate : public PressButton {
 public:
  CloseRate();
  // Closes the prompt on the next frame, without a click or a press.
  void close_next_frame() { arm_timer(kActionTimer, 1); }

 protected:
  void action() override;
};

}  // namespace toy

#pragma once
// The two press buttons of the grown-ups' screen: `back` to the phone and
// `other` to the maker's apps in the store.
#include "phone/press_button.h"

namespace toy {

class ParentalBack : public PressButton {
 public:
  static constexpr const char* kName = "back";
  // Back reaches the action without a click or a press.
  static constexpr int kBackKeyDelay = 2;

  ParentalBack();
  void on_key_pressed(int code) override;

 protected:
  void action() override;
};

class ParentalOther : public PressButton {
 public:
  static constexpr const char* kName = "other";
  ParentalOther();

 protected:
  void action() override;
};

}  // namespace toy

#pragma once
// The press buttons of the grown-ups' screens: `back` to the phone (or,
// on the credits page, to the grown-ups' screen), `other` to the maker's
// apps in the store and `credits` to the credits page.
#include "phone/press_button.h"

namespace toy {

class ParentalBack : public PressButton {
 public:
  static constexpr const char* kName = "back";
  // Back reaches the action without a click or a press.
  static constexpr int kBackKeyDelay = 2;

  // `to_room`: where Back leads, a name from common/room_names.h.
  explicit ParentalBack(const char* to_room);
  void on_key_pressed(int code) override;

 protected:
  void action() override;

 private:
  const char* to_room_;
};

class ParentalCredits : public PressButton {
 public:
  static constexpr const char* kName = "credits";
  ParentalCredits();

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

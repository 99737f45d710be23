#pragma once
// The credits page, rm_credits: the credits set at build time into the
// frames of one picture, a page a frame, with Back to the grown-ups' screen
// and the next-page button, which after the last page starts again at the
// first.
#include "engine/room.h"
#include "phone/press_button.h"

namespace toy {

class CreditsPages : public Object {
 public:
  static constexpr const char* kName = "credits_pages";
  static constexpr const char* kSprite = "bg_credits";
  // Behind the buttons, which stand on the page.
  static constexpr int kDepth = 100;

  CreditsPages();
  void on_create() override;
  void watch_vars(VarList& out) const override;

  int page() const { return static_cast<int>(frame) + 1; }  // 1 to the number of pages
  void turn();
};

class CreditsNext : public PressButton {
 public:
  static constexpr const char* kName = "credits_next";
  CreditsNext();

 protected:
  void action() override;
};

RoomDef credits_room();

}  // namespace toy

// The bounce and the press button, frame by frame against their tables.
#include <gtest/gtest.h>

#include <vector>

#include "engine/approx.h"
#include "phone/bounce.h"
#include "phone/press_button.h"
#include "support/game_harness.h"

namespace toy {
namespace {

// Each step changes the scale by 0.09: four steps down reach 1 - 4 * 0.09 = 0.64, then four steps
// up return to 1.00. step() reports the bottom in the fifth frame, the first one that grows (0.73,
// with clicking already 2), not in the frame that shows 0.64. The ninth frame clears clicking to
// 0.
TEST(Bounce, RunsItsTableFromRest) {
  Object carrier("carrier");
  Bounce bounce;
  bounce.start();
  const double scales[] = {0.91, 0.82, 0.73, 0.64, 0.73, 0.82, 0.91, 1.00, 1.00};
  const int clicking[] = {1, 1, 1, 1, 2, 2, 2, 2, 0};
  for (int f = 0; f < 9; ++f) {
    const bool bottom = bounce.step(carrier);
    EXPECT_NEAR(carrier.xscale, scales[f], 1e-9) << "frame " << f + 1;
    EXPECT_NEAR(carrier.yscale, scales[f], 1e-9) << "frame " << f + 1;
    EXPECT_EQ(bounce.clicking, clicking[f]) << "frame " << f + 1;
    EXPECT_EQ(bottom, f == 4) << "frame " << f + 1;
  }
  // Not snapped and not overshooting: it rests at 1.
  for (int f = 0; f < 5; ++f) bounce.step(carrier);
  EXPECT_TRUE(same(carrier.xscale, 1.0));
}

// Restarting counts bottoms: while growing it shrinks again (a second
// bottom); while still shrinking nothing changes.
TEST(Bounce, RestartWhileGrowingGivesASecondBottomButNotWhileShrinking) {
  struct Case {
    int restart_after;  // frames stepped before the restart
    int bottoms;
  };
  // After two steps the carrier is at 0.82 and still shrinking (clicking 1), so start() changes
  // nothing and one bottom follows. After six it is at 0.82 again but growing (clicking 2), so
  // start() sends it down a second time.
  for (const Case c : {Case{2, 1}, Case{6, 2}}) {
    Object carrier("carrier");
    Bounce bounce;
    bounce.start();
    int bottoms = 0;
    for (int f = 0; f < 30; ++f) {
      if (f == c.restart_after) bounce.start();
      bottoms += bounce.step(carrier) ? 1 : 0;
    }
    EXPECT_EQ(bottoms, c.bottoms) << "restart after " << c.restart_after;
    EXPECT_TRUE(same(carrier.xscale, 1.0));
  }
}

class CountingButton : public PressButton {
 public:
  CountingButton() : PressButton("test_button", "spr_call") {}
  std::vector<int64_t> actions;

 protected:
  // Keeps the world's frame number of each call, so the tests check both how often the button acts
  // and exactly when.
  void action() override { actions.push_back(world().frame()); }
};

struct PressButtonTest : ::testing::Test {
  PressButtonTest() {
    game.run(1);
    button = &game.world().create<CountingButton>(300, 150);
  }
  testing::GameHarness game;
  CountingButton* button = nullptr;
};

TEST_F(PressButtonTest, RunsItsTableAndActsOneFrameAfterThePressEnds) {
  // A tap is handled in the next frame to run, so its number must be taken before run() moves the
  // count on.
  const int64_t tap = game.frame() + 1;
  game.tap(300, 150);
  game.run(1);
  EXPECT_TRUE(same(button->xscale, 1.0));  // the tap frame itself only starts the press
  const double scales[] = {0.95, 0.90, 0.85, 0.90, 0.95, 1.00, 1.0, 1.0};
  for (int f = 0; f < 8; ++f) {
    game.run(1);
    EXPECT_NEAR(button->xscale, scales[f], 1e-9) << "frame " << f + 1;
  }
  // The loop covers frames tap + 1 to tap + 8, so the action falls in its last frame, two frames
  // after the scale is back at 1.00.
  EXPECT_EQ(button->actions, (std::vector<int64_t>{tap + 8}));
  EXPECT_EQ(game.frames_of_sound("snd_click"), (std::vector<int64_t>{tap}));
}

TEST_F(PressButtonTest, ThreeTapsDuringOnePressClickThreeTimesAndActOnce) {
  const int64_t tap = game.frame() + 1;
  game.tap(300, 150, tap);
  game.tap(300, 150, tap + 2);
  // The later taps click but don't restart the press; a restart at tap + 4 would move the action
  // to tap + 12.
  game.tap(300, 150, tap + 4);
  game.run(20);
  EXPECT_EQ(game.frames_of_sound("snd_click"), (std::vector<int64_t>{tap, tap + 2, tap + 4}));
  EXPECT_EQ(button->actions, (std::vector<int64_t>{tap + 8}));
}

TEST_F(PressButtonTest, TapInTheFrameTheScaleReturnsToOneStartsASecondPress) {
  const int64_t tap = game.frame() + 1;
  game.tap(300, 150, tap);
  // By tap + 7 a new press can start, and it runs its full course: tap + 7 + 8 = tap + 15.
  game.tap(300, 150, tap + 7);
  game.run(20);
  EXPECT_EQ(button->actions, (std::vector<int64_t>{tap + 8, tap + 15}));
}

}  // namespace
}  // namespace toy

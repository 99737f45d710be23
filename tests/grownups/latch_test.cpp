// The slide latch's gesture and state table, through the running game.
#include <gtest/gtest.h>

#include "gate_steps.h"

namespace toy::testing {
namespace {

constexpr int kReturnFrames = SlideLatch::kReturnSeconds * World::kFrameRate;

TEST(SlideLatch, OpenPositionIsItsTravelLeftOfTheStartAndInsideTheRoom) {
  GameHarness h;
  SlideLatch& latch = latch_of(h);
  EXPECT_EQ(latch.travel(), latch.sprite->width - 30);
  EXPECT_EQ(latch.open_x(), latch.start_x() - latch.travel());
  latch.x = latch.open_x();
  EXPECT_GE(latch.bbox().left, 0);
  latch.x = latch.start_x();
  EXPECT_LE(latch.bbox().right, h.world().room_width());
}

// Where the drag ends decides where the latch rests; only the open position
// lets the next press open the gate, and the drag itself never does.
TEST(SlideLatch, DragFollowsTheTouchUntilTheTravelThenSitsAtTheOpenPosition) {
  struct Case {
    double touch_dx;  // from the start
    bool at_open;
  };
  for (const Case c : {Case{-120, false}, Case{-169, false}, Case{-170, true}, Case{-240, true},
                       Case{60, false}, Case{170, true}, Case{200, true}}) {
    SCOPED_TRACE(c.touch_dx);
    GameHarness h;
    SlideLatch& latch = latch_of(h);
    const double tx = latch.start_x() + c.touch_dx;
    h.down(0, latch.start_x(), latch.y);
    h.move(0, tx, latch.y, 3);
    h.run(3);
    EXPECT_TRUE(latch.dragging());
    EXPECT_EQ(latch.x, c.at_open ? latch.open_x() : tx);
    EXPECT_EQ(latch.y, 40);
    h.run(20);
    EXPECT_FALSE(h.obj("checker")) << "the drag alone opened the gate";
    h.up(0);
    h.run(2);
    EXPECT_FALSE(latch.dragging());
    EXPECT_EQ(latch.x, c.at_open ? latch.open_x() : tx) << "the latch moved on release";

    h.tap(latch.x, latch.y);
    h.run(1);
    EXPECT_EQ(h.obj("checker") != nullptr, c.at_open);
    EXPECT_EQ(latch.dragging(), !c.at_open);
  }
}

TEST(SlideLatch, OpeningClearsTheInputFlagsClicksAndStartsHome) {
  GameHarness h;
  const int64_t opened = open_gate(h);
  SlideLatch& latch = latch_of(h);
  EXPECT_EQ(h.flags().canclick, 0);
  EXPECT_EQ(h.flags().canclick1, 0);
  EXPECT_EQ(h.frames_of_sound("snd_click"), std::vector<int64_t>{opened});
  EXPECT_TRUE(latch.returning());
  EXPECT_FALSE(latch.dragging());
  EXPECT_EQ(latch.x, latch.open_x() + SlideLatch::kHomeSpeed);
  const Object* gate = h.obj("checker");
  EXPECT_EQ(gate->x, 300);
  EXPECT_EQ(gate->y, 512);
}

TEST(SlideLatch, SlidesHomeAHundredPixelsAFrameAndStopsOnTheStart) {
  GameHarness h;
  SlideLatch& latch = latch_of(h);
  h.down(0, latch.start_x(), latch.y);
  h.move(0, latch.start_x() - 165, latch.y, 2);
  h.up(0, 3);
  h.run(3);
  h.run(kReturnFrames - 1);
  ASSERT_FALSE(latch.returning());
  std::vector<double> xs;
  while (xs.size() < 4) {
    h.run(1);
    xs.push_back(latch.x);
  }
  const double s = latch.start_x();
  EXPECT_EQ(xs, (std::vector<double>{s - 65, s, s, s}));
  EXPECT_FALSE(latch.returning());
}

// Every release re-arms the return timer, wherever it happens; presses and
// drags do not stop it, and the drag under way is cut off when it fires.
TEST(SlideLatch, ReturnTimerRestartsOnEveryReleaseAlsoMidDrag) {
  GameHarness h;
  SlideLatch& latch = latch_of(h);
  const double y = latch.y;
  h.down(0, latch.start_x(), y, 1);
  h.move(0, latch.start_x() - 100, y, 2);
  h.up(0, 3);                   // release 1: return due at 93
  h.tap(20, 1000, 30);          // release 2 (frame 31), far from the latch: due at 121
  h.down(0, latch.start_x() - 100, y, 60);  // a new drag, held on
  h.move(0, latch.start_x() - 150, y, 80);
  h.run_until(120);
  EXPECT_TRUE(latch.dragging());
  EXPECT_FALSE(latch.returning());
  EXPECT_EQ(latch.x, latch.start_x() - 150);
  h.run(1);
  EXPECT_FALSE(latch.dragging()) << "the drag was not cut off";
  EXPECT_TRUE(latch.returning());
  EXPECT_EQ(latch.x, latch.start_x() - 50);
  h.run(1);
  EXPECT_EQ(latch.x, latch.start_x());
  EXPECT_FALSE(latch.returning());
  // The finger still down and then lifted: nothing restarts the drag, and
  // the release re-arms the timer of a resting latch.
  h.up(0, 130);
  h.run_until(130);
  EXPECT_FALSE(latch.dragging());
  EXPECT_TRUE(latch.timer_armed(SlideLatch::kReturnTimer));
}

TEST(SlideLatch, WhileReturningPressesAndReleasesDoNothing) {
  GameHarness h;
  SlideLatch& latch = latch_of(h);
  const double y = latch.y;
  h.down(0, latch.start_x(), y, 1);
  h.move(0, latch.open_x() - 50, y, 2);
  h.up(0, 3);
  const int64_t due = 3 + kReturnFrames;
  // Pressed at the open position in the very frame the return starts.
  h.tap(latch.open_x(), y, due);
  h.run_until(due);
  EXPECT_TRUE(latch.returning());
  EXPECT_FALSE(latch.dragging());
  EXPECT_FALSE(h.obj("checker"));
  h.run(1);  // the release of that tap
  EXPECT_FALSE(latch.timer_armed(SlideLatch::kReturnTimer));
}

// The exit prompt swallows the primary touch, its release too. The drag ends
// as the prompt comes up, as if let go there: the latch follows no finger it
// cannot see, does not jump to the next press, and slides home on time.
TEST(SlideLatch, ADragEndsWhenTheExitPromptSwallowsItsFinger) {
  GameHarness h;
  SlideLatch& latch = latch_of(h);
  const double y = latch.y;
  const double held_at = latch.start_x() - 100;
  h.down(0, latch.start_x(), y, 1);
  h.move(0, held_at, y, 3);
  h.back(5);                                // the prompt comes in frame 7
  h.move(0, latch.start_x() - 150, y, 10);  // unseen
  h.up(0, 12);                              // swallowed
  h.down(0, 450, 780, 50);                  // a new press after the prompt has gone
  h.run_until(7);
  ASSERT_TRUE(h.obj("exit"));
  EXPECT_TRUE(latch.dragging());
  h.run(1);  // 8: the finger reads as lifted
  EXPECT_FALSE(latch.dragging());
  EXPECT_TRUE(latch.timer_armed(SlideLatch::kReturnTimer));
  h.run_until(8 + kReturnFrames - 1);
  EXPECT_EQ(latch.x, held_at);
  EXPECT_FALSE(latch.returning());
  h.run(1);  // the return timer of the release in frame 8
  EXPECT_EQ(latch.x, latch.start_x());
}

TEST(SlideLatch, IgnoresTheInputFlags) {
  GameHarness h;
  h.run(1);
  h.flags().canclick = 0;
  h.flags().canclick1 = 0;
  EXPECT_NO_THROW(open_gate(h));
}

}  // namespace
}  // namespace toy::testing

// The web game's pace on the browser's animation frames: 30 game frames a
// second on displays of 60, 90, 120 and 144 Hz, with the jitter real
// animation frames have, never two in one display frame at 30 Hz or more,
// catching up on a slow display, and starting afresh after a stall.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/animation_frame_clock.h"

namespace toy {
namespace {

struct Display {
  double hz;
  double jitter_ms;  // each frame comes up to this much early or late
};

class AnimationFrameClockTest : public ::testing::TestWithParam<Display> {};

TEST_P(AnimationFrameClockTest, KeepsThirtyFramesASecond) {
  const Display display = GetParam();
  AnimationFrameClock clock(30);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> jitter(-display.jitter_ms, display.jitter_ms);
  const double interval = 1000.0 / display.hz;
  const int display_frames = static_cast<int>(std::lround(20 * display.hz));  // 20 seconds
  int game_frames = 0;
  int most_at_once = 0;
  int longest_gap = 0;  // display frames between two game frames
  int gap = 0;
  for (int i = 0; i < display_frames; ++i) {
    const int due = clock.due(i * interval + jitter(random));
    game_frames += due;
    most_at_once = std::max(most_at_once, due);
    gap = due ? 0 : gap + 1;
    longest_gap = std::max(longest_gap, gap);
  }
  EXPECT_NEAR(game_frames, 600, 2);
  if (display.hz >= 30) {
    EXPECT_EQ(most_at_once, 1) << "two game frames in one display frame";
  }
  // The game never waits a display frame longer than it must.
  EXPECT_LE(longest_gap, static_cast<int>(std::ceil(display.hz / 30)) - 1 + (std::fmod(display.hz, 30) != 0));
}

INSTANTIATE_TEST_SUITE_P(Displays, AnimationFrameClockTest,
                         ::testing::Values(Display{30, 1}, Display{60, 1}, Display{90, 1}, Display{120, 1},
                                           Display{144, 0.5}, Display{60, 0}, Display{120, 0}, Display{20, 1}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.hz)) + "Hz_jitter" +
                                  std::to_string(static_cast<int>(info.param.jitter_ms * 10));
                         });

TEST(AnimationFrameClock, StartsAfreshAfterAStall) {
  AnimationFrameClock clock(30);
  int frames = 0;
  for (int i = 0; i < 60; ++i) frames += clock.due(i * 1000.0 / 60);
  EXPECT_EQ(frames, 30);
  // Hidden for ten seconds: no burst of game frames to catch up.
  EXPECT_EQ(clock.due(60 * 1000.0 / 60 + 10000), 1);
  frames = 0;
  for (int i = 1; i <= 60; ++i) frames += clock.due(11000 + i * 1000.0 / 60);
  EXPECT_NEAR(frames, 30, 1);
}

}  // namespace
}  // namespace toy

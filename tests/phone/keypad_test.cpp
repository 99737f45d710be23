// Keys under taps: timing of the sound, several fingers, the canclick gate,
// retaps, and the rectangle that answers taps.
#include <gtest/gtest.h>

#include <vector>

#include "phone/key.h"
#include "support/game_harness.h"

namespace toy {
namespace {

using testing::GameHarness;
using Frames = std::vector<int64_t>;

TEST(Keypad, TapPlaysTheKeysSoundAtTheStartOfTheSixthFrame) {
  GameHarness game;
  game.run(3);
  const int64_t t = game.frame() + 1;
  game.tap(300, 480);
  const double scales[] = {0.91, 0.82, 0.73, 0.64, 0.73, 0.82, 0.91, 1.00, 1.00};
  Key* key5 = game.as<Key>("key5");
  for (int f = 0; f < 9; ++f) {
    game.run(1);
    EXPECT_NEAR(key5->xscale, scales[f], 1e-9) << "frame " << f + 1;
  }
  EXPECT_EQ(key5->clicking(), 0);
  const auto sounds = game.sounds(t);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0], (testing::SoundEvent{t + 5, "snd5", 1, false}));
}

TEST(Keypad, EveryKeyPlaysItsOwnSound) {
  GameHarness game;
  for (const KeyDef& def : kKeys) {
    const int64_t t = game.frame() + 1;
    game.tap(def.x, def.y);
    game.run(10);
    const auto sounds = game.sounds(t);
    ASSERT_EQ(sounds.size(), 1u) << def.object;
    EXPECT_EQ(sounds[0].name, def.sound);
    EXPECT_EQ(sounds[0].frame, t + 5);
  }
}

TEST(Keypad, FingersGoingDownInOneFrame) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> touches;  // one per touch point
    std::vector<std::string> sounds;
  };
  const Case cases[] = {
      {"two keys", {{150, 330}, {450, 780}}, {"snd1", "snd_resh"}},
      {"same key twice", {{300, 480}, {310, 490}}, {"snd5"}},
      {"five fingers, five keys", {{150, 330}, {300, 330}, {450, 330}, {150, 480}, {300, 480}},
       {"snd1", "snd2", "snd3", "snd4", "snd5"}},
      {"a finger other than the first", {{10, 10}, {300, 630}}, {"snd8"}},
  };
  for (const Case& c : cases) {
    GameHarness game;
    game.run(2);
    const int64_t t = game.frame() + 1;
    for (size_t p = 0; p < c.touches.size(); ++p) {
      game.down(int(p), c.touches[p].first, c.touches[p].second, t);
      game.up(int(p), t + 1);
    }
    game.run(12);
    std::vector<std::string> got;
    for (const auto& s : game.sounds(t)) {
      EXPECT_EQ(s.frame, t + 5) << c.what;
      got.push_back(s.name);
    }
    EXPECT_EQ(got, c.sounds) << c.what;
  }
}

TEST(Keypad, TapsAreIgnoredWhileCanclickIsOffButARunningBounceFinishes) {
  GameHarness game;
  game.run(2);
  game.flags().canclick = 0;
  game.tap(300, 480);
  game.run(12);
  EXPECT_TRUE(game.sounds().empty());

  game.flags().canclick = 1;
  const int64_t t = game.frame() + 1;
  game.tap(300, 480);
  game.run(2);
  game.flags().canclick = 0;  // the book opens mid-bounce
  game.run(10);
  EXPECT_EQ(game.frames_of_sound("snd5"), (Frames{t + 5}));
}

TEST(Keypad, RetapWhileGrowingSoundsAgainWhileShrinkingOnce) {
  struct Case {
    int64_t retap_after;  // frames after the first tap
    Frames sounds;        // relative to the first tap
  };
  for (const Case& c : {Case{2, {5}}, Case{6, {5, 9}}}) {
    GameHarness game;
    game.run(2);
    const int64_t t = game.frame() + 1;
    game.tap(300, 480, t);
    game.tap(300, 480, t + c.retap_after);
    game.run(25);
    Frames got;
    for (int64_t f : game.frames_of_sound("snd5")) got.push_back(f - t);
    EXPECT_EQ(got, c.sounds) << "retap after " << c.retap_after;
  }
}

TEST(Keypad, AShrunkKeyAnswersOnlyWithinItsSmallerRectangle) {
  // At the start of the sixth frame the key is at 0.73: its rectangle spans
  // about 49.6 pixels either side of the centre instead of 68.
  struct Case {
    double dx;
    size_t sounds;
  };
  for (const Case c : {Case{40, 2}, Case{60, 1}}) {
    GameHarness game;
    game.run(2);
    const int64_t t = game.frame() + 1;
    game.tap(300, 480, t);
    game.down(1, 300 + c.dx, 480, t + 5);
    game.up(1, t + 6);
    game.run(25);
    EXPECT_EQ(game.frames_of_sound("snd5").size(), c.sounds) << "offset " << c.dx;
  }
}

TEST(Keypad, ATurnedKeyAnswersWithinItsWiderEnclosingRectangle) {
  GameHarness game;
  game.run(1);
  Key* key5 = game.as<Key>("key5");
  key5->angle = 20;  // as the find-the-key game rocks it
  // A corner point just outside the upright square, inside the turned one's box.
  const Rect box = key5->bbox();
  ASSERT_GT(box.right, 368.5);
  game.tap(box.right - 0.5, 480);
  game.run(10);
  EXPECT_EQ(game.frames_of_sound("snd5").size(), 1u);
}

}  // namespace
}  // namespace toy

// The melody wave over the keys and the find-the-key game with its music.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "phone/control.h"
#include "phone/key.h"
#include "phone/keypad_table.h"
#include "phone/play_button.h"
#include "support/game_harness.h"

namespace toy {
namespace {

using testing::GameHarness;
using Frames = std::vector<int64_t>;

const char* sound_of(int number) {
  for (const KeyDef& d : kKeys)
    if (d.number == number) return d.sound;
  return "";
}

// Key sounds after `from`, as (frame offset, sound).
std::vector<std::pair<int64_t, std::string>> key_sounds(const GameHarness& game, int64_t from) {
  std::vector<std::pair<int64_t, std::string>> out;
  for (const auto& s : game.sounds(from))
    if (s.name != "snd_click") out.emplace_back(s.frame - from, s.name);
  return out;
}

TEST(MelodyWave, RunsForwardsThenBackwardsOnAlternateTaps) {
  GameHarness game;
  game.run(2);
  for (const bool forward : {true, false, true}) {
    const int64_t t = game.frame() + 1;
    game.tap(500, 150);
    game.run(70);
    // The wave timer of `play` fires one frame after the tap; key i of the
    // order is pressed 4*i frames later and sounds 5 frames after that.
    std::vector<std::pair<int64_t, std::string>> want;
    for (int i = 1; i <= 12; ++i) {
      const int place = forward ? i - 1 : 12 - i;
      want.emplace_back(1 + 4 * i + 5, sound_of(kMelodyOrder[size_t(place)]));
    }
    EXPECT_EQ(key_sounds(game, t), want) << (forward ? "forward" : "backward");
    EXPECT_EQ(game.frames_of_sound("snd_click").back(), t);
  }
}

TEST(MelodyWave, TheWaveTimersMatchTheTable) {
  // Key number -> frames after the wave timer fires, forwards and backwards.
  const std::map<int, std::pair<int, int>> table = {
      {1, {4, 48}},  {2, {8, 44}},  {3, {12, 40}}, {4, {16, 36}},  {5, {20, 32}},  {6, {24, 28}},
      {7, {28, 24}}, {8, {32, 20}}, {9, {36, 16}}, {12, {40, 12}}, {10, {44, 8}}, {11, {48, 4}},
  };
  for (const bool forward : {true, false}) {
    GameHarness game;
    game.run(2);
    if (!forward) {
      game.tap(500, 150);
      game.run(70);
    }
    const int64_t t = game.frame() + 1;
    game.tap(500, 150);
    game.run(70);
    for (const auto& [number, delays] : table) {
      const int64_t want = t + 1 + (forward ? delays.first : delays.second) + 5;
      EXPECT_EQ(game.frames_of_sound(sound_of(number)).back(), want) << number << (forward ? " fwd" : " back");
    }
  }
}

TEST(MelodyWave, ATapMidWaveRestartsTheOtherWayFromItsBeginning) {
  GameHarness game;
  game.run(2);
  const int64_t t = game.frame() + 1;
  game.tap(500, 150, t);
  game.tap(500, 150, t + 20);  // keys 1 to 3 have sounded, 4 is about to
  game.run(80);
  const auto got = key_sounds(game, t);
  // The first wave pressed places 1 to 4 before the cut (sounding at 10 to
  // 22), and place 5's wave timer fell due in the very frame the backward
  // wave was armed: keys fire their timers before `play`, created after
  // them, re-arms them. Then the backward wave from its beginning.
  std::vector<std::pair<int64_t, std::string>> want = {
      {10, "snd1"}, {14, "snd2"}, {18, "snd3"}, {22, "snd4"}, {26, "snd5"}};
  for (int i = 1; i <= 12; ++i) want.emplace_back(20 + 1 + 4 * i + 5, sound_of(kMelodyOrder[size_t(12 - i)]));
  EXPECT_EQ(got, want);
}

TEST(MelodyWave, KeepsGoingWhenTapsAreShutOff) {
  GameHarness game;
  game.run(2);
  const int64_t t = game.frame() + 1;
  game.tap(500, 150);
  game.run(10);
  game.flags().canclick = 0;  // the contact book opened
  game.run(60);
  EXPECT_EQ(key_sounds(game, t).size(), 12u);
}

TEST(MelodyWave, TapsOnTheButtonsAreIgnoredWhileCanclickIsOff) {
  GameHarness game;
  game.run(2);
  game.flags().canclick = 0;
  game.tap(500, 150, 3);
  game.tap(100, 150, 6);
  game.run(60);
  EXPECT_TRUE(game.sounds().empty());
  EXPECT_EQ(game.as<PlayButton>("play")->need_music(), 0);
}

struct FindKeyGame : ::testing::Test {
  FindKeyGame() {
    game.run(2);
    start = game.frame() + 1;
    game.tap(100, 150);
    game.run(2);  // the game timer fired in start + 1
  }
  Key* target() { return find_key(game.world(), game.flags().current_btn); }
  GameHarness game;
  int64_t start = 0;
};

TEST_F(FindKeyGame, PlayStartsMusicAndPicksATargetOneFrameAfterTheTap) {
  PlayButton* play = game.as<PlayButton>("play");
  EXPECT_EQ(play->is_playing(), 1);
  EXPECT_EQ(play->need_music(), 1);
  EXPECT_EQ(static_cast<int>(play->frame), 1);
  EXPECT_EQ(game.flags().k, 1);
  ASSERT_NE(target(), nullptr);
  EXPECT_EQ(game.frames_of_sound("snd_click"), (Frames{start}));
  EXPECT_EQ(game.frames_of_sound("snd_music"), (Frames{start + 1}));
}

TEST_F(FindKeyGame, TheTargetRocksWithTheTopShownTwiceAndTheBottomAtMinus22) {
  // Angles at the end of each frame, counting the pick's frame as frame 1.
  std::vector<double> want;
  for (int f = 1; f <= 10; ++f) want.push_back(2.0 * f);
  want.push_back(20);
  for (int f = 12; f <= 31; ++f) want.push_back(20 - 2.0 * (f - 11));
  want.push_back(-22);
  want.push_back(-20);
  for (int f = 34; f <= 53; ++f) want.push_back(-20 + 2.0 * (f - 33));
  want.push_back(20);
  want.push_back(18);
  // A fresh game: watch from the pick itself.
  GameHarness g;
  g.run(2);
  g.tap(100, 150);
  g.run(1);
  std::vector<double> got;
  for (size_t i = 0; i < want.size(); ++i) {
    g.run(1);
    got.push_back(find_key(g.world(), g.flags().current_btn)->angle);
  }
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "frame " << i + 1;
}

TEST_F(FindKeyGame, PressingTheTargetFreezesItAndPicksAgainThreeFramesAfterItSounds) {
  game.run(5);
  Key* old_target = target();
  const int64_t t = game.frame() + 1;
  game.tap(old_target->x, old_target->y);
  game.run(5);  // t + 4
  game.run(1);  // t + 5: it sounds, okbtn stops the rocking
  EXPECT_EQ(game.frames_of_sound(sound_of(old_target->number())).back(), t + 5);
  EXPECT_EQ(game.flags().k, 0);
  EXPECT_EQ(game.as<PlayButton>("play")->is_playing(), 0);
  const double frozen = old_target->angle;
  game.run(2);
  EXPECT_DOUBLE_EQ(old_target->angle, frozen);
  game.run(1);  // t + 8: the new pick
  EXPECT_EQ(game.as<PlayButton>("play")->is_playing(), 1);
  for (Key* k : game.world().all_of<Key>()) {
    if (k != target()) {
      EXPECT_DOUBLE_EQ(k->angle, 0) << k->name();
    }
  }
  EXPECT_NEAR(target()->angle, 2, 1e-9);
}

TEST_F(FindKeyGame, AWrongKeyOnlySoundsAndAWavePassingTheTargetFindsIt) {
  Key* t = target();
  Key* other = t->number() == 1 ? find_key(game.world(), 2) : find_key(game.world(), 1);
  game.tap(other->x, other->y);
  game.run(8);
  EXPECT_EQ(game.flags().k != 0, true);
  EXPECT_EQ(game.as<PlayButton>("play")->is_playing(), 1);
  game.tap(500, 150);  // the wave presses every key
  bool found = false;
  for (int i = 0; i < 60; ++i) {
    game.run(1);
    found = found || (game.flags().k == 0 && game.as<PlayButton>("play")->is_playing() == 0);
  }
  EXPECT_TRUE(found);
  // The find made the game timer pick again: still playing, on a target.
  EXPECT_EQ(game.as<PlayButton>("play")->is_playing(), 1);
  EXPECT_EQ(game.frames_of("stop_all").size(), 1u);  // only the screen entry: the game never stopped
}

TEST_F(FindKeyGame, SecondTapOnPlayStopsGameAndAllSoundAndStraightensTheKeys) {
  game.run(7);
  const int64_t t = game.frame() + 1;
  game.tap(100, 150);
  game.run(2);
  EXPECT_EQ(game.frames_of("stop_all").back(), t + 1);
  EXPECT_EQ(game.flags().current_btn, -4);
  EXPECT_EQ(game.flags().k, 0);
  EXPECT_EQ(game.as<PlayButton>("play")->need_music(), 0);
  for (Key* k : game.world().all_of<Key>()) EXPECT_DOUBLE_EQ(k->angle, 0) << k->name();
}

// A find right next to a tap on play, or a tap on the call button while the
// next pick is still due: music and game end up switched together, and play
// goes on switching them the right way round.
TEST(FindKeyGameTiming, AFindNextToATapOnPlayOrCallKeepsMusicAndGameTogether) {
  struct Case {
    const char* button;
    double x, y;
    int64_t after_find;  // frames from the find to the tap
  };
  const Case cases[] = {{"play", 100, 150, -1}, {"play", 100, 150, 0}, {"play", 100, 150, 1},
                        {"play", 100, 150, 2},  {"call", 300, 930, 1}, {"call", 300, 930, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.after_find));
    GameHarness game;
    game.obj("control")->disarm_timer(Control::kIncomingCallTimer);
    game.tap(100, 150, 3);  // music and game on
    game.run(5);
    Key* target = find_key(game.world(), game.flags().current_btn);
    ASSERT_TRUE(target);
    // A second finger presses the target; it sounds, and is found, 5 frames later.
    const int64_t found = game.frame() + 1 + 5;
    game.down(1, target->x, target->y, found - 5);
    game.up(1, found - 4);
    game.tap(c.x, c.y, found + c.after_find);
    game.run_until(found + 10);
    ASSERT_EQ(game.frames_of_sound(sound_of(target->number())), (Frames{found}));

    const PlayButton& play = *game.world().first<PlayButton>();
    EXPECT_EQ(play.need_music(), 0);
    EXPECT_EQ(play.is_playing(), 0);
    EXPECT_EQ(game.flags().current_btn, -4);
    for (Key* k : game.world().all_of<Key>()) EXPECT_DOUBLE_EQ(k->angle, 0) << k->name();
    if (std::string(c.button) == "call") {
      game.back();  // close the book and let its animals, still sliding in, leave
      game.run(120);
    }
    for (const int on : {1, 0}) {
      game.tap(100, 150);
      game.run(3);
      EXPECT_EQ(play.need_music(), on);
      EXPECT_EQ(play.is_playing(), on);
      EXPECT_EQ(game.flags().current_btn != -4, on == 1);
    }
  }
}

TEST(Music, TracksAlternateEvery1800FramesAndTheAlternationSurvivesSwitchingOff) {
  GameHarness game;
  game.run(2);
  // No incoming call in between: it would rebuild the screen.
  game.obj("control")->disarm_timer(Control::kIncomingCallTimer);
  const int64_t t = game.frame() + 1;
  game.tap(100, 150);
  game.run(3700);
  EXPECT_EQ(game.frames_of_sound("snd_music"), (Frames{t + 1, t + 3601}));
  EXPECT_EQ(game.frames_of_sound("snd_music1"), (Frames{t + 1801}));
  for (const auto& s : game.sounds()) {
    if (s.name.rfind("snd_music", 0) == 0) {
      EXPECT_EQ(s.prio, 1);
    }
  }

  // Off, then on again: the next track is the one after the last played.
  const int64_t off = game.frame() + 1;
  game.tap(100, 150, off);
  game.tap(100, 150, off + 10);
  game.run(30);
  EXPECT_EQ(game.frames_of_sound("snd_music1").back(), off + 11);
}

}  // namespace
}  // namespace toy

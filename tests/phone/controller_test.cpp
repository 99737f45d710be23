// The main screen's controller: the flags it sets, the Back key with the exit
// prompt, and the incoming-call timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "phone/control.h"
#include "phone/rooms.h"
#include "phone/screen_roles.h"
#include "support/game_harness.h"

namespace toy {
namespace {

using testing::GameHarness;
using Frames = std::vector<int64_t>;

TEST(Controller, EntrySetsTheInputFlagsAndStopsAllSound) {
  GameHarness game;
  EXPECT_EQ(game.flags().canclick, 1);
  EXPECT_EQ(game.flags().canclick1, 1);
  EXPECT_EQ(game.flags().isexit, 0);
  EXPECT_EQ(game.flags().start_call, 0);
  EXPECT_EQ(game.flags().current_btn, -4);
  EXPECT_EQ(game.flags().k, 1);
  EXPECT_EQ(game.frames_of("stop_all"), (Frames{0}));
}

TEST(ExitPrompt, ABackPressShowsThePromptTwoFramesLaterForThirtyFrames) {
  GameHarness game;
  game.run(5);
  game.back(10);
  game.run_until(11);
  EXPECT_FALSE(game.obj("exit"));
  game.run(1);  // 12
  ASSERT_TRUE(game.obj("exit"));
  EXPECT_EQ(game.flags().isexit, 1);
  game.run_until(41);
  EXPECT_TRUE(game.obj("exit"));
  game.run(1);  // 42: thirty frames after it came
  EXPECT_FALSE(game.obj("exit"));
  EXPECT_EQ(game.flags().isexit, 0);
}

TEST(ExitPrompt, HeldBackShowsNothingUntilTwoFramesAfterItIsLetGo) {
  GameHarness game;
  game.back_down(10);
  game.back_up(30);  // held in frames 10 to 29
  game.run_until(30);
  EXPECT_FALSE(game.obj("exit"));
  game.run_until(31);
  EXPECT_TRUE(game.obj("exit"));
  EXPECT_EQ(game.frames_of("create", "obj", "exit"), (Frames{31}));
}

TEST(ExitPrompt, SecondBackWhileShowingEndsTheGameInThatFrame) {
  GameHarness game;
  game.back(10);
  game.back(20);
  game.run(100);
  EXPECT_TRUE(game.world().quitting());
  EXPECT_EQ(game.frame(), 20);
  EXPECT_EQ(game.flags().isexit, 2);
  EXPECT_EQ(game.frames_of("quit"), (Frames{20}));
}

TEST(ExitPrompt, BackAfterThePromptHasGoneShowsANewPrompt) {
  GameHarness game;
  game.back(10);
  game.back(50);
  game.run(100);
  EXPECT_FALSE(game.world().quitting());
  EXPECT_EQ(game.frames_of("create", "obj", "exit"), (Frames{12, 52}));
}

TEST(ExitPrompt, TapsDoNothingWhileItShows) {
  GameHarness game;
  game.back(10);
  game.tap(300, 480, 15);  // key 5
  game.tap(100, 150, 20);  // play
  game.run(60);
  EXPECT_TRUE(game.sounds().empty());
  // Once it has gone, taps work again.
  game.tap(300, 480);
  game.run(10);
  EXPECT_EQ(game.frames_of_sound("snd5").size(), 1u);
}

// Stand-ins for the gate or the rating dialog, and for an animal of the book.
struct TakesBack : Object, TakesBackKey {
  TakesBack() : Object("checker") {}
};
struct AnimalStandIn : Object, ContactAnimal {
  AnimalStandIn() : Object("horse") {}
};

TEST(ExitPrompt, BackIsLeftToTheBookTheGateAndTheRatingDialog) {
  for (const bool animal : {false, true}) {
    GameHarness game;
    game.run(1);
    Object& stand = animal ? static_cast<Object&>(game.world().create<AnimalStandIn>(0, 0))
                           : static_cast<Object&>(game.world().create<TakesBack>(0, 0));
    const std::string name = stand.name();
    game.back(5);
    game.back(10);
    game.run(30);
    EXPECT_FALSE(game.obj("exit")) << name;
    EXPECT_FALSE(game.world().quitting()) << name;
    stand.destroy();
  }
}

TEST(ExitPrompt, PromptMeetingClearedDialogInputGoesAtOnce) {
  GameHarness game;
  game.back(10);
  game.run_until(11);
  game.flags().canclick1 = 0;  // the arithmetic gate took the screen meanwhile
  game.run(1);
  EXPECT_FALSE(game.obj("exit"));
  EXPECT_EQ(game.flags().isexit, 0);
}

int64_t frames_until_incoming(uint64_t seed) {
  GameHarness game(seed);
  for (int i = 0; i < 2200; ++i) {
    game.run(1);
    if (game.world().room() == kRoomIncoming) return game.frame();
  }
  return -1;
}

TEST(IncomingCallTimer, FiresAfter1200Or1500Or2100Frames) {
  std::set<int64_t> seen;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    const int64_t f = frames_until_incoming(seed);
    EXPECT_TRUE(f == 1200 || f == 1500 || f == 2100) << "seed " << seed << " gave " << f;
    seen.insert(f);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST(IncomingCallTimer, StopsSoundButStaysWhileAnAnimalIsOnScreen) {
  GameHarness game(3);
  game.run(1);
  game.world().create<AnimalStandIn>(0, 0);
  game.run(2200);
  EXPECT_EQ(game.world().room(), kRoomMain);
  const Frames stops = game.frames_of("stop_all");
  ASSERT_EQ(stops.size(), 2u);  // the entry, then the timer
  EXPECT_TRUE(stops[1] == 1200 || stops[1] == 1500 || stops[1] == 2100);
}

// The screen changes at the end of the frame in which the incoming-call
// timer fires. A key or the music falling due in that frame is silenced with
// everything else before the incoming call starts to ring.
TEST(IncomingCallTimer, NothingOfTheMainScreenSoundsOverTheRing) {
  struct Case {
    const char* sound;
    double x, y;
    int64_t before;  // frames between the tap and the timer
  };
  for (const Case& c : {Case{"snd5", 300, 480, 5}, Case{"snd_music", 100, 150, 1}}) {
    SCOPED_TRACE(c.sound);
    GameHarness game;
    game.run(9);
    game.obj("control")->arm_timer(Control::kIncomingCallTimer, 41);  // fires in frame 50
    game.tap(c.x, c.y, 50 - c.before);
    game.run_until(50);
    ASSERT_EQ(game.world().room(), kRoomIncoming);
    ASSERT_EQ(game.frames_of_sound(c.sound), (Frames{50}));
    // The frame's lines in order: every sound of the main screen, then a stop,
    // then the new screen and its ring.
    std::vector<std::string> order;
    for (const auto& l : game.lines())
      if (l["f"] == 50 && (l["ev"] == "sound" || l["ev"] == "stop_all" || l["ev"] == "room"))
        order.push_back(l["ev"] == "sound" ? l["name"].get<std::string>() : l["ev"].get<std::string>());
    const auto room = std::find(order.begin(), order.end(), "room");
    ASSERT_NE(room, order.end());
    ASSERT_GE(room - order.begin(), 2);
    EXPECT_EQ(*(room - 1), "stop_all");
    EXPECT_NE(std::find(order.begin(), room, c.sound), room);
    EXPECT_EQ(std::vector<std::string>(room + 1, order.end()), (std::vector<std::string>{"snd_call"}));
  }
}

TEST(IncomingCallTimer, TheMainScreenIsBuiltAnewOnTheWayBack) {
  GameHarness game(5);
  game.back(1);  // prompt up
  game.run(5);
  game.flags().canclick = 0;
  while (game.world().room() != kRoomIncoming && game.frame() < 2200) game.run(1);
  ASSERT_EQ(game.world().room(), kRoomIncoming);
  game.back();  // leave the incoming call at once
  game.run(10);
  EXPECT_EQ(game.world().room(), kRoomMain);
  EXPECT_EQ(game.flags().isexit, 0);
  EXPECT_FALSE(game.obj("exit"));
  EXPECT_EQ(game.flags().canclick, 1);
}

}  // namespace
}  // namespace toy

// How often the window draws the call screens: a picture every fourth frame
// only while nothing but a gentle loop moves (the ringing caller's pulse,
// the rings of a line that rings) and no finger is down; every frame
// whenever anything else moves or a child touches the screen. And where
// the window keeps its frame for motion that lasts.
#include <gtest/gtest.h>

#include "app/game/game.h"
#include "book_helpers.h"
#include "calls/incoming_call.h"
#include "common/room_names.h"

namespace toy {
namespace {

using testing::GameHarness;

TEST(PicturePace, TheRingingIncomingScreenIsPacedUntilAFingerOrTheAnswer) {
  GameHarness game;
  game.world().goto_room(kRoomIncoming);
  game.run(3);
  EXPECT_EQ(frames_per_picture(game.world()), 4) << "ringing";
  game.down(0, 20, 20);
  game.run(1);
  EXPECT_EQ(frames_per_picture(game.world()), 1) << "a finger down";
  game.up(0);
  game.run(1);
  EXPECT_EQ(frames_per_picture(game.world()), 1) << "the finger let go";
  game.run(1);
  EXPECT_EQ(frames_per_picture(game.world()), 4) << "ringing again";
  game.tap_object("ans_yes");
  int64_t paced_until = 0;
  for (int i = 0; i < 40; ++i) {
    game.run(1);
    if (frames_per_picture(game.world()) == 4) paced_until = game.frame();
  }
  const IncCall* caller = game.as<IncCall>("inc_call");
  ASSERT_NE(caller, nullptr);
  EXPECT_FALSE(caller->ringing());
  EXPECT_EQ(frames_per_picture(game.world()), 1) << "the answered caller grows";
  EXPECT_LT(paced_until, game.frame() - 20) << "paced after the answer";
}

TEST(PicturePace, AnOutgoingCallIsPacedOnlyWhileTheAnimalHoldsStillAndTheLineRings) {
  GameHarness game;
  game.run(2);
  testing::open_book(game);
  Animal* horse = testing::animal(game, "horse");
  ASSERT_NE(horse, nullptr);
  game.tap(horse->x, horse->y);
  game.run(1);
  int paced = 0;
  double x = horse->x, y = horse->y, scale = horse->xscale;
  for (int i = 0; i < 340 && game.world().exists("horse"); ++i) {
    const bool was_paced = frames_per_picture(game.world()) == 4;
    game.run(1);
    horse = testing::animal(game, "horse");
    if (!horse) break;
    if (was_paced) {
      ++paced;
      EXPECT_TRUE(horse->x == x && horse->y == y && horse->xscale == scale)
          << "the horse moved in a paced frame " << game.frame();
      // The pace a frame is drawn at was set by the frame before: the
      // pick-up's own frame may still be paced, no later one.
      const auto picks = game.frames_of_sound("snd_pick");
      EXPECT_TRUE(picks.empty() || picks.front() == game.frame()) << "paced after the pick-up, frame " << game.frame();
    }
    x = horse->x, y = horse->y, scale = horse->xscale;
  }
  EXPECT_GT(paced, 60) << "the ringing line was hardly paced";
  EXPECT_FALSE(game.frames_of_sound("snd_pick").empty()) << "the call did not get through";
}

TEST(PicturePace, MotionLastsThroughACallOnly) {
  GameHarness game;
  game.run(2);
  EXPECT_FALSE(motion_lasts(game.world())) << "the main screen";
  testing::open_book(game);
  EXPECT_FALSE(motion_lasts(game.world())) << "the book";
  Animal* horse = testing::animal(game, "horse");
  ASSERT_NE(horse, nullptr);
  game.tap(horse->x, horse->y);
  int lasting = 0, frames = 0;
  for (; frames < 900 && game.world().exists("horse"); ++frames) {
    game.run(1);
    lasting += motion_lasts(game.world());
  }
  EXPECT_GE(lasting, frames - 2) << "through the call, from the tap on";
  game.run(30);
  EXPECT_FALSE(motion_lasts(game.world())) << "the call over";
  game.world().goto_room(kRoomIncoming);
  game.run(3);
  EXPECT_FALSE(motion_lasts(game.world())) << "the phone ringing: drawn whole, paced";
}

}  // namespace
}  // namespace toy

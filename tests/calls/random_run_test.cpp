// A long run of random fingers and Back over the whole game. After every
// frame the contact book, the play button and the slide latch must hold
// together; at the end each must still work.
#include <gtest/gtest.h>

#include <map>

#include "book_helpers.h"
#include "grownups/gate_steps.h"
#include "random_fingers.h"
#include "whole_state.h"

namespace toy::testing {
namespace {

// Back out of whatever is up (another screen, the gate, the book, a call)
// and let everything come to rest.
void come_to_rest(GameHarness& game, RandomFingers& fingers) {
  fingers.lift_everything(game);
  for (int i = 0; i < 6; ++i) {
    World& w = game.world();
    const bool busy = w.room() != kRoomMain || w.first<Checker>() || !w.all_of<Animal>().empty();
    if (!busy) break;
    game.back();
    game.run(120);
  }
  game.run(SlideLatch::kReturnSeconds * World::kFrameRate + 10);
}

TEST(RandomRun, BookPlayButtonAndLatchStayWholeOverALongRun) {
  constexpr int64_t kFrames = 150000;
  GameHarness game(2024);
  RandomFingers fingers(77);
  std::map<std::string, int64_t> first_broken;  // rule, frame
  std::map<std::string, int> visits;
  int gates = 0, calls = 0;
  bool had_gate = false, had_call = false;
  std::string room = game.world().room();
  for (int64_t i = 0; i < kFrames; ++i) {
    fingers.next_frame(game);
    game.run(1);
    ASSERT_FALSE(game.world().quitting()) << "frame " << game.frame();
    for (const std::string& rule : broken_rules(game)) first_broken.emplace(rule, game.frame());
    if (game.world().room() != room) ++visits[room = game.world().room()];
    const bool gate = game.obj("checker") != nullptr, call = game.flags().start_call == 1;
    gates += gate && !had_gate;
    calls += call && !had_call;
    had_gate = gate;
    had_call = call;
    if (i % 5000 == 0) game.clear_trace();  // the run needs no history
  }
  for (const auto& [rule, frame] : first_broken) ADD_FAILURE() << rule << " (first in frame " << frame << ")";
  // The run went everywhere, many times over.
  EXPECT_GT(visits[kRoomIncoming], 20);
  EXPECT_GT(visits[kRoomParental], 20);
  EXPECT_GT(gates, 100);
  EXPECT_GT(calls, 100);

  come_to_rest(game, fingers);
  ASSERT_EQ(game.world().room(), kRoomMain);
  EXPECT_EQ(broken_rules(game), std::vector<std::string>{});
  hold_off_incoming_calls(game);
  // The book opens on page 1 and turns to page 2.
  open_book(game);
  EXPECT_EQ(game.world().all_of<Animal>().size(), 8u);
  game.run(10);
  game.tap(NextButton::kX, NextButton::kY);
  game.run(1);
  EXPECT_EQ(game.flags().animals_part, 2);
  game.back();
  game.run(120);
  EXPECT_TRUE(game.world().all_of<Animal>().empty());
  // Play switches music and game on, then off.
  const PlayButton& play = *game.world().first<PlayButton>();
  for (const int on : {1, 0}) {
    game.tap(play.x, play.y);
    game.run(3);
    EXPECT_EQ(play.need_music(), on);
    EXPECT_EQ(play.is_playing(), on);
  }
  // The latch opens the gate, and Back closes it.
  EXPECT_NO_THROW(open_gate(game));
  game.back();
  game.run(10);
  EXPECT_EQ(game.flags().canclick, 1);
  EXPECT_EQ(broken_rules(game), std::vector<std::string>{});
}

}  // namespace
}  // namespace toy::testing

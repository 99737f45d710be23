// The scripted run of `toyphone --report` goes where it says it goes: each
// figure is only worth as much as the road it was measured on. Played here
// headless, on the same game and the same frames as in the window.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/game/game.h"
#include "app/game/pictures_ahead.h"
#include "calls/animal.h"
#include "common/room_names.h"
#include "common/shared_flags.h"
#include "engine/world.h"
#include "app/report/report_run.h"
#include "support/game_harness.h"

namespace toy {
namespace {

// A window that has nothing to say.
struct QuietWindow : FrameInput {
  // Changes nothing in the world, so the taps come from the ReportRun wrapped round this window.
  bool feed(World&) override { return true; }
};

TEST(ReportRun, VisitsEveryScreenItNamesInOrder) {
  // Repeats the whole run for three seeds, each in a fresh World, so the order cannot hang on one
  // lucky draw.
  for (const uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    WorldConfig config;
    config.assets = &testing::test_assets();
    config.seed = seed;
    World world(config);
    install_game(world);
    start_game(world);
    QuietWindow window;
    ReportRun run(window, 2.0);

    std::vector<std::string> phases;
    std::map<std::string, int> idle_frames, unpaced_frames;
    bool incoming_screen = false, book_open = false, called = false, music = false;
    bool first_book = false, book_at_idle = false;
    int paced_waiting = 0;
    while (play_frame(world, run)) {
      // Stops a run that never finishes: 6000 frames are 200 seconds at 30 frames a second.
      ASSERT_LT(world.frame(), 6000);
      // Adds a phase only when it differs from the last one, so a phase entered twice appears
      // twice and fails the comparison with the wanted list.
      if (phases.empty() || phases.back() != run.phase()) phases.push_back(run.phase());
      // A phase that was never visited also reads as 0 from these maps; the comparison of phases
      // below is what rules that out.
      idle_frames[run.phase()] += run.idle() ? 1 : 0;
      unpaced_frames[run.phase()] += run.paced() ? 0 : 1;
      if (run.phase() == "waiting" && run.paced()) ++paced_waiting;
      // These flags latch: one frame showing the sign during its phase is enough, even if it is
      // gone by the next.
      if (run.phase() == "play") music = music || shared_flags(world).current_btn != -4;
      if (run.phase() == "incoming") incoming_screen = incoming_screen || world.room() == kRoomIncoming;
      // Animals in the world are taken as the sign of an open book.
      if (run.phase() == "book") book_open = book_open || !world.all_of<Animal>().empty();
      if (run.phase() == "first book") first_book = first_book || !world.all_of<Animal>().empty();
      if (run.idle() && !world.all_of<Animal>().empty()) book_at_idle = true;
      if (run.phase() == "call") called = called || shared_flags(world).start_call == 1;
    }
    EXPECT_TRUE(run.went_as_planned()) << run.went_wrong();
    const std::vector<std::string> want = {"settle",   "first book", "first close", "idle",   "play", "waiting",
                                           "incoming", "answered",   "book",        "page 2", "call", "over"};
    EXPECT_EQ(phases, want) << "the last frame is played in \"over\"";
    EXPECT_EQ(idle_frames["idle"], 60) << "two seconds at 30 frames a second";
    // Counts cannot be negative, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(idle_frames["settle"] + idle_frames["first book"] + idle_frames["first close"] + idle_frames["play"], 0);
    // Waiting must hold both kinds of frame: some unpaced, and at least kIncomingCallLead paced.
    EXPECT_GT(unpaced_frames["waiting"], 0);
    EXPECT_GE(paced_waiting, kIncomingCallLead) << "the frames that make the call's pictures ready run paced";
    EXPECT_EQ(unpaced_frames["first book"] + unpaced_frames["incoming"] + unpaced_frames["book"] +
                  unpaced_frames["call"],
              0);
    EXPECT_TRUE(music) << "the tap on play started the find-the-key game";
    EXPECT_TRUE(incoming_screen);
    EXPECT_TRUE(book_open);
    EXPECT_TRUE(first_book) << "the first tap opened the book";
    EXPECT_FALSE(book_at_idle) << "the book was still open on the idle screen";
    EXPECT_TRUE(called);
  }
}

}  // namespace
}  // namespace toy

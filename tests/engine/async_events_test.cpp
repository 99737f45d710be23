// Events from outside the frame loop and the game's lifecycle: delivery
// between frames as a chain of responders, the game-start and room-start
// steps, and restarting the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/shared_flags.h"
#include "engine/frame.h"
#include "engine/world.h"
#include "support/game_harness.h"
#include "support/loopback_http.h"

namespace toy {
namespace {

using Log = std::vector<std::string>;

// Notes every event and lifecycle step it sees; consumes the completions of
// the one request id it owns.
class Listener : public Object {
 public:
  Listener(std::string name, Log* log, bool keep = false) : Object(std::move(name)), log_(log) { persistent = keep; }
  void on_game_start() override { note("game_start"); }
  void on_room_start() override { note("room_start"); }
  bool on_async(const AsyncEvent& ev) override {
    if (const auto* c = std::get_if<HttpCompletion>(&ev)) {
      note("http" + std::to_string(c->id));
      return c->id == owned_request;
    }
    if (std::holds_alternative<PushEvent>(ev)) note("push");
    if (std::holds_alternative<PauseReport>(ev)) note("pause");
    if (on_event) on_event(*this);
    return false;
  }
  int owned_request = -1;
  std::function<void(Listener&)> on_event;

 private:
  void note(const std::string& what) { log_->push_back(name() + ":" + what); }
  Log* log_;
};

class NoInput : public FrameInput {
 public:
  bool feed(World&) override { return true; }
};

struct Lifecycle : ::testing::Test {
  Lifecycle() {
    config.assets = &testing::test_assets();
    config.trace = &trace;
    config.storage = &storage;
    config.http = &http;
    world = std::make_unique<World>(config);
    RoomDef a;
    a.name = "a";
    a.placements.push_back(Placement{[this] { return std::make_unique<Listener>("l1", &log); }, 0, 0});
    a.placements.push_back(Placement{[this] { return std::make_unique<Listener>("l2", &log); }, 0, 0});
    a.entry = [this](World& w) {
      log.push_back("entry");
      ++entries;
      shared_flags(w).canclick = 1;
    };
    world->define_room(a);
    RoomDef b;
    b.name = "b";
    b.placements.push_back(Placement{[this] { return std::make_unique<Listener>("m", &log); }, 0, 0});
    world->define_room(b);
  }
  void start_with_client() {
    world->start("a", [this](World& w) { client = &w.create<Listener>(0, 0, "client", &log, true); });
  }
  void frame() { play_frame(*world, input); }
  std::vector<std::string> trace_evs() const {
    std::vector<std::string> out;
    for (const auto& l : trace.lines) out.push_back(l["ev"].get<std::string>());
    return out;
  }

  testing::RecordingTrace trace;
  MemoryStorage storage;
  LoopbackHttp http{storage};
  WorldConfig config;
  std::unique_ptr<World> world;
  Log log;
  int entries = 0;
  Listener* client = nullptr;
  NoInput input;
};

TEST_F(Lifecycle, StartRunsGameStartThenEntryThenRoomStartForEveryObject) {
  start_with_client();
  EXPECT_EQ(log, (Log{"client:game_start", "l1:game_start", "l2:game_start", "entry", "client:room_start",
                      "l1:room_start", "l2:room_start"}));
  // The persistent object is made before the first room, and its creation is traced first.
  EXPECT_EQ(trace.lines[0]["ev"], "create");
  EXPECT_EQ(trace.lines[0]["obj"], "client");
  EXPECT_EQ(trace.lines[1]["ev"], "room");

  log.clear();
  world->goto_room("b");
  frame();
  // A later room: no game start; the persistent client is told too.
  EXPECT_EQ(log, (Log{"client:room_start", "m:room_start"}));
  EXPECT_TRUE(client->alive());
}

TEST_F(Lifecycle, EventsGoOneAtATimeInArrivalOrderBetweenFramesAndAreTraced) {
  start_with_client();
  log.clear();
  world->post(PushEvent{"register", 1, "", "abc", ""});
  world->post(PauseReport{});
  EXPECT_TRUE(log.empty()) << "nothing is delivered until the frame is over";
  // An event posted while another is handled waits its turn.
  client->on_event = [&](Listener& self) {
    self.on_event = nullptr;
    world->post(PushEvent{"remote", 1, "", "", "{}"});
  };
  frame();
  EXPECT_EQ(log, (Log{"client:push", "l1:push", "l2:push", "client:pause", "l1:pause", "l2:pause", "client:push",
                      "l1:push", "l2:push"}));
  std::vector<std::string> delivered;
  for (const auto& l : trace.lines)
    if (l["ev"] == "push" || l["ev"] == "pause") delivered.push_back(l["ev"]);
  EXPECT_EQ(delivered, (std::vector<std::string>{"push", "pause", "push"}));
}

TEST_F(Lifecycle, AConsumedEventGoesNoFurtherAndSuspendedObjectsSeeNone) {
  start_with_client();
  http.answer("http://s/a", {0, "A"});
  auto* l1 = world->first_named_as<Listener>("l1");
  l1->owned_request = world->http_get("http://s/a");
  world->suspend_all_except(*l1);
  log.clear();
  frame();
  EXPECT_EQ(log, (Log{"l1:http1"})) << "suspended objects are skipped, l1 consumes, l2 never sees it";
  const auto& done = trace.lines.back();
  EXPECT_EQ(done["ev"], "http_done");
  EXPECT_EQ(done["status"], 0);
  EXPECT_EQ(done["result"], "A");
}

TEST_F(Lifecycle, ACompletionForAGoneRequestIsOwnedByNobody) {
  http.answer("http://s/a", {0, "A"});
  int game = 0;
  world->start("a", [&](World& w) {
    client = &w.create<Listener>(0, 0, "client", &log, true);
    client->owned_request = w.http_get("http://s/a");
    ++game;
  });
  world->restart();
  world->step_frame();  // the restart happens at the end of the frame
  log.clear();
  world->deliver_events();
  ASSERT_EQ(game, 2);
  // The first game's request (id 1) finds only objects of the new game:
  // the new client owns id 2, since ids are never reused, so the old
  // completion passes everyone by; the new one stops at its owner.
  EXPECT_EQ(log, (Log{"client:http1", "l1:http1", "l2:http1", "client:http2"}));
}

TEST_F(Lifecycle, RestartRemovesEveryObjectResetsFlagsAndStartsAgain) {
  start_with_client();
  shared_flags(*world).current_btn = 5;
  shared_flags(*world).animals_part = 3;
  const int old_client = client->id();
  world->restart();
  log.clear();
  frame();
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(shared_flags(*world).current_btn, -4);
  EXPECT_EQ(shared_flags(*world).animals_part, 1);
  EXPECT_EQ(shared_flags(*world).canclick, 1) << "the first room's entry ran again";
  EXPECT_EQ(world->named("client").size(), 1u);
  EXPECT_NE(world->first_named("client")->id(), old_client);
  const auto evs = trace_evs();
  const auto at = std::find(evs.begin(), evs.end(), "restart");
  ASSERT_NE(at, evs.end());
  EXPECT_EQ(*(at + 1), "stop_all");
  // Every object of the old game goes, the persistent client too, before anything new is made.
  EXPECT_EQ(std::count(at, evs.end(), "destroy"), 3);
  EXPECT_EQ(std::find(at, evs.end(), "create") - at, 5);
}

TEST_F(Lifecycle, DebugLinesAreTracedAndPassedOn) {
  struct Lines : DebugLog {
    void line(const std::string& t) override { got.push_back(t); }
    std::vector<std::string> got;
  } lines;
  config.debug_log = &lines;
  World w(config);
  w.debug("main q=x");
  EXPECT_EQ(lines.got, (std::vector<std::string>{"main q=x"}));
  EXPECT_EQ(trace.lines.back()["ev"], "debug");
  EXPECT_EQ(trace.lines.back()["text"], "main q=x");
}

TEST_F(Lifecycle, PicturesLoadOnlyFromPngFilesAndCapturesAreRoomSized) {
  const std::string png_header = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x08", 24);
  storage.write("ok.png", png_header + std::string(20, '\0'));
  storage.write("bad.png", "<html>not found</html>");
  EXPECT_EQ(world->load_picture("missing.png"), 0);
  EXPECT_EQ(world->load_picture("bad.png"), 0);
  const int ok = world->load_picture("ok.png");
  ASSERT_NE(ok, 0);
  EXPECT_EQ(world->picture(ok)->width, 16);
  EXPECT_EQ(world->picture(ok)->height, 8);
  const int shot = world->capture_screen();
  EXPECT_EQ(world->picture(shot)->width, 600);
  EXPECT_EQ(world->picture(shot)->height, 1024);
  world->release_picture(ok);
  EXPECT_EQ(world->picture(ok), nullptr);
}

}  // namespace
}  // namespace toy

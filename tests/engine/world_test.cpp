// The frame loop's contract: stage order, timer timing, rooms, creation and
// removal during a frame, and the tap-over rectangle.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/world.h"
#include "support/game_harness.h"

namespace toy {
namespace {

using Log = std::vector<std::string>;

// Records every handler it runs, tagged with its name.
class Probe : public Object {
 public:
  Probe(std::string name, Log* log) : Object(std::move(name)), log_(log) {}
  void on_create() override {
    // The sprite is in place before the hook runs, so a hook may still change it.
    set_sprite("spr_key5");
    note("create");
    // Calling an empty std::function throws, so each hook is tested first. The note comes before
    // the hook, so whatever the hook causes is logged after the handler that caused it.
    if (on_created) on_created(*this);
  }
  void on_begin_frame() override { note("begin"); }
  void on_timer(int slot) override {
    note("timer" + std::to_string(slot));
    if (on_timer_fn) on_timer_fn(*this, slot);
  }
  void on_key_held(int) override { note("key"); }
  void on_tap() override { note("tap"); }
  void on_hold() override { note("hold"); }
  void on_global_press() override { note("press"); }
  void on_global_release() override { note("release"); }
  void on_step() override {
    note("step");
    if (on_step_fn) on_step_fn(*this);
  }
  void on_draw(Canvas&) override { note("draw"); }
  void on_room_end() override { note("room_end"); }

  std::function<void(Probe&)> on_created;
  std::function<void(Probe&, int)> on_timer_fn;
  std::function<void(Probe&)> on_step_fn;

 private:
  // Gives entries such as "p1:step", the form the expected logs are written in.
  void note(const std::string& what) { log_->push_back(name() + ":" + what); }
  Log* log_;
};

// Sets up two rooms but enters neither, so each test calls start itself and can see the entry in
// the log. Room a holds p1 and p2, far enough apart for a touch to land on one of them; room b
// holds q and has no entry function.
struct WorldFixture : ::testing::Test {
  WorldFixture() {
    config.assets = &testing::test_assets();
    config.trace = &trace;
    config.seed = 7;
    world = std::make_unique<World>(config);
    RoomDef a;
    a.name = "a";
    // A placement holds a factory, not an object, so entering the room makes a new probe.
    a.placements.push_back(Placement{[this] { return std::make_unique<Probe>("p1", &log); }, 100, 100});
    a.placements.push_back(Placement{[this] { return std::make_unique<Probe>("p2", &log); }, 400, 400});
    a.entry = [this](World&) { log.push_back("entry"); };
    world->define_room(a);
    RoomDef b;
    b.name = "b";
    b.placements.push_back(Placement{[this] { return std::make_unique<Probe>("q", &log); }, 0, 0});
    world->define_room(b);
  }
  // Touches and keys go in between the input's begin_frame and the step, so they belong to the
  // frame about to run.
  void frame() {
    world->input().begin_frame();
    if (input) input(world->input());
    // The hook serves one frame. A touch it put down isn't lifted by this, and counts as held in
    // the frames that follow.
    input = nullptr;
    world->step_frame();
  }
  testing::RecordingTrace trace;
  WorldConfig config;
  std::unique_ptr<World> world;
  Log log;
  std::function<void(Input&)> input;
};

TEST_F(WorldFixture, RoomEntryCreatesPlacedObjectsInOrderThenRunsEntry) {
  world->start("a");
  EXPECT_EQ(log, (Log{"p1:create", "p2:create", "entry"}));
  // The room's line comes before those of its objects, and carries frame 0 because no frame has
  // run yet.
  EXPECT_EQ(trace.lines[0]["ev"], "room");
  EXPECT_EQ(trace.lines[0]["f"], 0);
  EXPECT_EQ(trace.lines[1]["ev"], "create");
  EXPECT_EQ(trace.lines[1]["obj"], "p1");
}

TEST_F(WorldFixture, StagesRunInFrameOrder) {
  world->start("a");
  world->first_named("p1")->arm_timer(0, 1);
  log.clear();
  input = [](Input& in) {
    in.touch_down(0, 100, 100);
    in.key_down(kKeyBack);
  };
  frame();
  // Each stage goes through the objects before the next one starts. The touch lies on p1, so p2
  // gets no tap or hold, yet both hear the press and the key. A touch that has just gone down is a
  // tap and a hold in the same frame.
  EXPECT_EQ(log, (Log{"p1:begin", "p2:begin", "p1:timer0", "p1:key", "p2:key", "p1:tap", "p1:hold", "p1:press",
                      "p2:press", "p1:step", "p2:step", "p1:draw", "p2:draw"}));
}

TEST_F(WorldFixture, TimerArmedForNFramesFiresNFramesLaterWhicheverStageArmedIt) {
  world->start("a");
  auto* p = world->first_named_as<Probe>("p1");
  std::vector<int64_t> fired;
  p->on_timer_fn = [&](Probe& self, int slot) {
    fired.push_back(world->frame());
    // The size is 1 just after the first firing. Without that test, slot 0 would arm itself again
    // in each later frame.
    if (slot == 0 && fired.size() == 1) self.arm_timer(0, 1);  // re-armed inside the timer stage
  };
  p->on_step_fn = [&](Probe& self) {
    // Armed in the step stage, after frame 2's timer stage has passed, and 3 frames still means
    // frame 5.
    if (world->frame() == 2) self.arm_timer(1, 3);
  };
  p->arm_timer(0, 2);  // armed before frame 1: fires in frame 2
  for (int i = 0; i < 6; ++i) frame();
  // Slot 0 fires in frame 2, again in frame 3 after being armed with 1, and slot 1 in 2 + 3 = 5.
  // The sixth frame would show a stray firing.
  EXPECT_EQ(fired, (std::vector<int64_t>{2, 3, 5}));
}

TEST_F(WorldFixture, ArmingAgainReplacesTheCountAndTimersFireInSlotOrder) {
  world->start("a");
  auto* p = world->first_named_as<Probe>("p1");
  // Slot 3 is armed before slot 1, so the expected order can't come from the order of arming.
  p->arm_timer(3, 2);
  p->arm_timer(1, 5);
  p->arm_timer(1, 2);  // replaces 5
  log.clear();
  frame();
  frame();
  Log timers;
  for (const auto& l : log)
    if (l.find("timer") != std::string::npos) timers.push_back(l);
  EXPECT_EQ(timers, (Log{"p1:timer1", "p1:timer3"}));
}

TEST_F(WorldFixture, ObjectCreatedDuringAStageJoinsFromTheNextStage) {
  world->start("a");
  auto* p = world->first_named_as<Probe>("p1");
  // The two zeros are the position; the rest goes to the probe's constructor.
  p->on_timer_fn = [&](Probe&, int) { world->create<Probe>(0, 0, "late", &log); };
  p->arm_timer(0, 1);
  log.clear();
  frame();
  // Not in this frame's start-of-frame stage, but in its per-frame stage.
  EXPECT_EQ(std::count(log.begin(), log.end(), "late:begin"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "late:step"), 1);
}

TEST_F(WorldFixture, RemovedObjectGetsNoFurtherCallsAndItsTimersEnd) {
  world->start("a");
  auto* p1 = world->first_named_as<Probe>("p1");
  auto* p2 = world->first_named_as<Probe>("p2");
  p2->arm_timer(0, 2);
  // p2 has had its begin by now, but its step is still to come in this same frame.
  p1->on_timer_fn = [&](Probe&, int) { p2->destroy(); };
  p1->arm_timer(0, 1);
  log.clear();
  frame();
  // The frame in which p2's timer would have been due.
  frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "p2:step"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "p2:timer0"), 0);
}

TEST_F(WorldFixture, RoomChangeTakesEffectAtTheEndOfTheFrame) {
  world->start("a");
  auto* p1 = world->first_named_as<Probe>("p1");
  // Asked for by the first object in the step stage, so an immediate change would cost p2 its step
  // and both their draws.
  p1->on_step_fn = [&](Probe&) { world->goto_room("b"); };
  log.clear();
  frame();
  // p2 still steps and draws in that frame; then the room is left.
  EXPECT_EQ(log, (Log{"p1:begin", "p2:begin", "p1:step", "p2:step", "p1:draw", "p2:draw", "p1:room_end",
                      "p2:room_end", "q:create"}));
  EXPECT_EQ(world->room(), "b");
  EXPECT_EQ(world->first_named("p1"), nullptr);
}

TEST_F(WorldFixture, PersistentObjectSurvivesRoomChanges) {
  world->start("a");
  auto& keeper = world->create<Probe>(0, 0, "keeper", &log);
  keeper.persistent = true;
  world->goto_room("b");
  // A room change asked for between frames waits for the end of the next one too.
  frame();
  // Comparing addresses shows that it is the same object, not a new one with the same name.
  EXPECT_EQ(world->first_named("keeper"), &keeper);
}

TEST_F(WorldFixture, MotionIsAppliedAfterAllPerFrameHandlers) {
  world->start("a");
  auto* p = world->first_named_as<Probe>("p1");
  double seen_in_step = 0;
  p->on_step_fn = [&](Probe& self) {
    seen_in_step = self.x;
    self.speed = 10;
    self.direction = 90;  // up the screen
  };
  frame();
  EXPECT_DOUBLE_EQ(seen_in_step, 100);
  // The cosine of 90 degrees isn't exactly zero in floating point, hence the tolerance. Up the
  // screen means a smaller y, so 100 becomes 90.
  EXPECT_NEAR(p->x, 100, 1e-9);
  EXPECT_NEAR(p->y, 90, 1e-9);
}

TEST_F(WorldFixture, ClearedPrimaryTouchReadsIdleForTheRestOfTheFrameOnly) {
  world->start("a");
  auto* p1 = world->first_named_as<Probe>("p1");
  input = [](Input& in) { in.touch_down(0, 100, 100); };
  struct Clearer : Object {
    Clearer() : Object("clearer") {}
    // The begin stage runs ahead of taps and holds, so clearing here hides the touch from both.
    void on_begin_frame() override { world().input().clear_primary(); }
  };
  auto& c = world->create<Clearer>(0, 0);
  log.clear();
  frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "p1:tap"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "p1:hold"), 0);
  c.destroy();
  log.clear();
  frame();  // still held, no longer cleared
  EXPECT_EQ(std::count(log.begin(), log.end(), "p1:hold"), 1);
  (void)p1;
}

// The timer has 2 of its 3 frames left after frame 1. Frames 2 to 6 don't count, frame 7 leaves 1,
// and it fires in frame 8.
TEST_F(WorldFixture, SuspendedObjectsSkipEveryStageAndTheirTimersHoldTheirCount) {
  world->start("a");
  auto* p1 = world->first_named_as<Probe>("p1");
  auto* p2 = world->first_named_as<Probe>("p2");
  std::vector<int64_t> fired;
  p2->on_timer_fn = [&](Probe&, int) { fired.push_back(world->frame()); };
  p2->arm_timer(0, 3);  // due in frame 3
  frame();              // frame 1
  world->suspend_all_except(*p1);
  log.clear();
  for (int i = 0; i < 5; ++i) frame();  // frames 2..6
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("p2:", 0) == 0; }), 0);
  world->resume_all();
  frame();  // 7
  frame();  // 8: two frames were left when it was suspended
  EXPECT_EQ(fired, (std::vector<int64_t>{8}));
}

// A suspension asked for in a timer holds everyone else from the next call
// on, that frame's input included; what is created while it lasts, in this
// room or the next, is held too. Let go during a frame, the objects are drawn
// in it but take nothing else of it.
TEST_F(WorldFixture, SuspensionHoldsAtOnceAndHoldsWhatComesWhileItLasts) {
  world->start("a");
  auto* p1 = world->first_named_as<Probe>("p1");
  // Carries p1 into room b, where it goes on stepping and later lets the others go.
  p1->persistent = true;
  p1->on_timer_fn = [&](Probe& self, int slot) {
    if (slot == 0) {
      world->suspend_all_except(self);
      world->goto_room("b");
    }
  };
  p1->on_step_fn = [&](Probe&) {
    if (world->frame() == 3) world->create<Probe>(0, 0, "late", &log);
    if (world->frame() == 6) world->resume_all();
  };
  p1->arm_timer(0, 2);  // frame 2
  frame();
  log.clear();
  input = [](Input& in) { in.touch_down(0, 400, 400); };  // over p2
  frame();                                                 // 2
  // p2 had its begin before the timer asked for the suspension. After that it misses the touch
  // lying on it, its step and its draw, but is still told that the room ends.
  EXPECT_EQ(log, (Log{"p1:begin", "p2:begin", "p1:timer0", "p1:press", "p1:step", "p1:draw", "p2:room_end",
                      "q:create"}));
  log.clear();
  for (int i = 0; i < 3; ++i) frame();  // 3..5
  // q and late log nothing beyond their creation, though neither existed when the suspension was
  // asked for.
  EXPECT_EQ(log, (Log{"p1:begin", "p1:step", "late:create", "p1:draw", "p1:begin", "p1:step", "p1:draw", "p1:begin",
                      "p1:step", "p1:draw"}));
  log.clear();
  frame();  // 6: the resume comes in p1's step
  // q and late come after p1 in the step stage and still get no step in this frame; they join in
  // full from frame 7.
  EXPECT_EQ(log, (Log{"p1:begin", "p1:step", "p1:draw", "q:draw", "late:draw"}));
  log.clear();
  frame();  // 7
  EXPECT_EQ(log, (Log{"p1:begin", "q:begin", "late:begin", "p1:step", "q:step", "late:step", "p1:draw", "q:draw",
                      "late:draw"}));
}

TEST(EnclosingRect, ScalesAndTurnsAboutTheOrigin) {
  // 100 by 40 with the origin in the middle. A quarter turn about (100, 100) makes it 40 by 100,
  // so 80 to 120 across and 50 to 150 down. Being symmetric, it can't tell a turn one way from a
  // turn the other.
  const Rect local{-50, -20, 50, 20};
  struct Case {
    double xs, ys, angle;
    Rect want;
  };
  const Case cases[] = {
      {1, 1, 0, {50, 80, 150, 120}},
      {0.5, 0.5, 0, {75, 90, 125, 110}},
      {1, 1, 90, {80, 50, 120, 150}},
      {1, 1, 180, {50, 80, 150, 120}},
  };
  for (const auto& c : cases) {
    const Rect r = enclosing_rect(local, c.xs, c.ys, c.angle, 100, 100);
    EXPECT_NEAR(r.left, c.want.left, 1e-9) << c.angle;
    EXPECT_NEAR(r.top, c.want.top, 1e-9) << c.angle;
    EXPECT_NEAR(r.right, c.want.right, 1e-9) << c.angle;
    EXPECT_NEAR(r.bottom, c.want.bottom, 1e-9) << c.angle;
  }
  // A 45-degree turn of a square widens its enclosing box by sqrt(2).
  const Rect r = enclosing_rect(Rect{-10, -10, 10, 10}, 1, 1, 45, 0, 0);
  // Each corner is 10 * sqrt(2), about 14.14, from the origin and comes to lie on an axis, which
  // makes the box about 28.28 wide.
  EXPECT_NEAR(r.width(), 20 * std::sqrt(2.0), 1e-9);
}

TEST(RandomSource, SeededRunsRepeatAndReseedsFromTheClockFollowTheSeed) {
  Random a(42), b(42);
  std::vector<int> xs, ys;
  for (int i = 0; i < 5; ++i) {
    // Both sources reseed at slightly different moments, so equal lists show that the real time
    // plays no part once a seed is given.
    a.reseed_from_clock();
    b.reseed_from_clock();
    xs.push_back(a.below_or_equal(1000));
    ys.push_back(b.below_or_equal(1000));
  }
  EXPECT_EQ(xs, ys);
  // Fixed by the seed 42. Another seed could, about once in a thousand, draw the same number twice
  // running and fail here.
  EXPECT_NE(xs[0], xs[1]);  // each reseed takes the next seed of the sequence
  for (int i = 0; i < 1000; ++i) {
    // The upper bound is included: 0, 1 and 2 are all allowed.
    const int v = a.below_or_equal(2);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 2);
  }
}

}  // namespace
}  // namespace toy

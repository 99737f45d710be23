// Fingers in the window land on the room where the picture shows them, at any
// window shape. Synthetic finger events go through SDL's own queue, where the
// renderer rewrites them for its letterbox, and are read back by the real
// WindowInput, on SDL's dummy (or else offscreen) video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game/game.h"
#include "engine/world.h"
#include "phone/keypad_table.h"
#include "platform/window_input.h"
#include "support/game_harness.h"

namespace toy {
namespace {

struct Shape {
  const char* what;
  int window_w, window_h;
  int logical_w = 600, logical_h = 1024;
};

struct Point {
  double x, y;
};

// A window whose renderer letterboxes a logical picture, as the window
// runner sets it up.
class LetterboxedWindow {
 public:
  explicit LetterboxedWindow(const Shape& shape) : shape_(shape) {
    window_ = SDL_CreateWindow("touch test", 0, 0, shape.window_w, shape.window_h, SDL_WINDOW_RESIZABLE);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) SDL_RenderSetLogicalSize(renderer_, shape.logical_w, shape.logical_h);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own show and size events
  }
  ~LetterboxedWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }
  LetterboxedWindow(const LetterboxedWindow&) = delete;
  LetterboxedWindow& operator=(const LetterboxedWindow&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }

  // How much bigger a room unit is than a window pixel, and where the
  // picture starts: scaled to fit, centred on the other axis.
  double scale() const {
    return std::min(double(shape_.window_w) / shape_.logical_w, double(shape_.window_h) / shape_.logical_h);
  }
  Point window_of(Point room) const {
    return {(shape_.window_w - shape_.logical_w * scale()) / 2 + room.x * scale(),
            (shape_.window_h - shape_.logical_h * scale()) / 2 + room.y * scale()};
  }

  // A finger event at a window position, as the system would report it:
  // normalised to the window.
  void push_at_window(Uint32 type, SDL_FingerID finger, Point at) const {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.touchId = 1;
    ev.tfinger.fingerId = finger;
    ev.tfinger.x = float(at.x / shape_.window_w);
    ev.tfinger.y = float(at.y / shape_.window_h);
    ev.tfinger.pressure = 1;
    ev.tfinger.windowID = SDL_GetWindowID(window_);
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
  }
  void push(Uint32 type, SDL_FingerID finger, Point room) const { push_at_window(type, finger, window_of(room)); }

 private:
  Shape shape_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

class WindowTouch : public ::testing::Test {
 protected:
  // The dummy driver first: it draws in software, without loading a GL
  // driver (whose own allocations the leak checker would count).
  static void SetUpTestSuite() {
    for (const char* driver : {"dummy", "offscreen"}) {
      SDL_setenv("SDL_VIDEODRIVER", driver, 1);
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) continue;
      if (LetterboxedWindow({"probe", 64, 64}).renderer()) {
        driver_ = driver;
        return;
      }
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }
  static void TearDownTestSuite() {
    if (!driver_.empty()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void SetUp() override { ASSERT_FALSE(driver_.empty()) << "neither the offscreen nor the dummy video driver can draw"; }

  static std::string driver_;
};
std::string WindowTouch::driver_;

// A finger is only as exact as the window's pixels: SDL keeps its
// letterbox on whole pixels, so a touch may be off by up to one of them.
void expect_at(const TouchPoint& t, Point room, const LetterboxedWindow& window, const std::string& what) {
  const double one_pixel = 1.0 / window.scale() + 1e-3;
  EXPECT_NEAR(t.x, room.x, one_pixel) << what;
  EXPECT_NEAR(t.y, room.y, one_pixel) << what;
}

const Shape kShapes[] = {
    {"the room's own size", 600, 1024},
    {"a phone held upright", 540, 1200},
    {"a landscape window", 1200, 1024},
    {"a wide screen", 1920, 1080},
    {"twice the room", 1200, 2048},
    {"half the room", 300, 512},
    {"a tiny window", 90, 120},
    {"a tiny landscape window", 48, 20},
    {"another logical size, upright", 480, 640, 300, 200},
    {"another logical size, landscape", 800, 300, 320, 480},
};

TEST_F(WindowTouch, FingersDownMovingAndUpLandWhereThePictureShowsThem) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.what);
    const LetterboxedWindow window(shape);
    ASSERT_NE(window.renderer(), nullptr) << SDL_GetError();
    WorldConfig config;
    config.assets = &testing::test_assets();
    config.room_width = shape.logical_w;
    config.room_height = shape.logical_h;
    World world(config);
    WindowInput input(window.renderer());
    const double w = shape.logical_w, h = shape.logical_h;
    const Point first{w * 0.25, h * 0.32}, moved{w * 0.9, h * 0.95}, second{w * 0.5, h * 0.91};

    window.push(SDL_FINGERDOWN, 11, first);
    window.push(SDL_FINGERDOWN, 22, second);
    ASSERT_TRUE(input.feed(world));
    EXPECT_TRUE(world.input().touch(0).pressed);
    expect_at(world.input().touch(0), first, window, "first finger down");
    expect_at(world.input().touch(1), second, window, "second finger down");

    window.push(SDL_FINGERMOTION, 11, moved);
    ASSERT_TRUE(input.feed(world));
    EXPECT_TRUE(world.input().touch(0).held);
    expect_at(world.input().touch(0), moved, window, "first finger moved");

    window.push(SDL_FINGERUP, 11, moved);
    window.push(SDL_FINGERUP, 22, {0, h});
    ASSERT_TRUE(input.feed(world));
    EXPECT_TRUE(world.input().touch(0).released);
    expect_at(world.input().touch(0), moved, window, "first finger up");
    expect_at(world.input().touch(1), {0, h}, window, "second finger up at the bottom left corner");
  }
}

// The bars beside or above the picture are not part of the room: a finger
// there is held to the picture's nearest edge.
TEST_F(WindowTouch, AFingerOnTheBarsIsHeldToThePicturesEdge) {
  struct Case {
    Shape shape;
    Point window_at;
    Point room;
  };
  const Case cases[] = {
      {{"above an upright picture", 540, 1200}, {270, 20}, {300, 0}},
      {{"below an upright picture", 540, 1200}, {135, 1190}, {150, 1024}},
      {{"left of a landscape picture", 1200, 1024}, {40, 512}, {0, 512}},
      {{"right of a landscape picture", 1200, 1024}, {1180, 256}, {600, 256}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape.what);
    const LetterboxedWindow window(c.shape);
    ASSERT_NE(window.renderer(), nullptr) << SDL_GetError();
    WorldConfig config;
    config.assets = &testing::test_assets();
    World world(config);
    WindowInput input(window.renderer());
    window.push_at_window(SDL_FINGERDOWN, 5, c.window_at);
    ASSERT_TRUE(input.feed(world));
    expect_at(world.input().touch(0), c.room, window, "finger on the bar");
  }
}

// The whole game under fingers: every key answers with its own sound, and
// the green button opens the contact book, in windows of other shapes than
// the room's.
TEST_F(WindowTouch, TheGameAnswersTheKeyOrButtonUnderTheFinger) {
  const Shape shapes[] = {{"a phone held upright", 540, 1200}, {"a landscape window", 1200, 1024},
                          {"a tiny window", 90, 120}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.what);
    const LetterboxedWindow window(shape);
    ASSERT_NE(window.renderer(), nullptr) << SDL_GetError();
    testing::RecordingTrace trace;
    WorldConfig config;
    config.assets = &testing::test_assets();
    config.trace = &trace;
    config.seed = 1;
    World world(config);
    install_game(world);
    start_game(world);
    WindowInput input(window.renderer());
    const auto tap = [&](Point at) {
      window.push(SDL_FINGERDOWN, 3, at);
      ASSERT_TRUE(play_frame(world, input));
      window.push(SDL_FINGERUP, 3, at);
      for (int f = 0; f < 10; ++f) ASSERT_TRUE(play_frame(world, input));
    };
    for (const KeyDef& key : kKeys) {
      trace.lines.clear();
      tap({key.x, key.y});
      std::vector<std::string> sounds;
      for (const auto& line : trace.lines)
        if (line["ev"] == "sound") sounds.push_back(line["name"].get<std::string>());
      EXPECT_EQ(sounds, std::vector<std::string>{key.sound}) << key.object;
    }
    tap({300, 930});
    EXPECT_NE(world.first_named("book_card"), nullptr) << "the contact book did not open";
  }
}

}  // namespace
}  // namespace toy

namespace toy {
namespace {

// What can leave the window's picture lost or the wrong size (so that the
// next frame is drawn anew, whatever it holds) is told; what cannot is not.
TEST_F(WindowTouch, EventsThatMayLoseThePictureAreToldBeforeTheFrame) {
  const LetterboxedWindow window(kShapes[0]);
  ASSERT_NE(window.renderer(), nullptr) << SDL_GetError();
  WorldConfig config;
  config.assets = &testing::test_assets();
  World world(config);
  WindowInput input(window.renderer());
  int told = 0;
  input.on_window_change([&] { ++told; });
  const struct {
    const char* what;
    Uint32 type;
    Uint8 window_event;
    bool lost;
  } cases[] = {
      {"exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, true},
      {"resized", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESIZED, true},
      {"size changed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, true},
      {"restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, true},
      {"focus gained", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, true},
      {"moved to another display", SDL_WINDOWEVENT, SDL_WINDOWEVENT_DISPLAY_CHANGED, true},
      {"a display changed", SDL_DISPLAYEVENT, 0, true},
      {"render targets reset", SDL_RENDER_TARGETS_RESET, 0, true},
      {"moved", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, false},
      {"focus lost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, false},
      {"the mouse entered", SDL_WINDOWEVENT, SDL_WINDOWEVENT_ENTER, false},
  };
  for (const auto& c : cases) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    told = 0;
    SDL_Event ev{};
    ev.type = c.type;
    if (c.type == SDL_WINDOWEVENT) {
      ev.window.event = c.window_event;
      ev.window.windowID = SDL_GetWindowID(window.window());
    }
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    world.input().begin_frame();
    ASSERT_TRUE(input.feed(world));
    EXPECT_EQ(told, c.lost ? 1 : 0) << c.what;
  }
}

}  // namespace
}  // namespace toy

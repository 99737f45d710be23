// The window's canvas keeps its frame in a texture and draws it again only
// where it changed; on a renderer that clips exactly (OpenGL, here Mesa's
// software rasteriser behind SDL's offscreen driver) every frame comes out
// pixel for pixel as the same frame drawn whole: a road through the game
// (the book, a call from it, the incoming screen, its answer) and a scene
// of turned, mirrored, faint and scaled pictures, words and a run-time
// picture that moves out of the room, letterboxed at scales below and
// above the room's own size. What opaque pictures cover is left out, and
// the frames still equal those drawn with everything. On the road the frame
// is kept as the window keeps it, through a call, and let go of between
// two calls. The software renderer keeps no frame.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/game/game.h"
#include "calls/book_helpers.h"
#include "common/room_names.h"
#include "engine/recording_canvas.h"
#include "platform/paths.h"
#include "platform/sdl_canvas.h"
#include "support/game_harness.h"

namespace toy {
namespace {

// Not under Wine, which has no offscreen driver; nor in the sanitizer
// build: Mesa's EGL and drivers keep allocations past their unloading,
// which its leak checker would count.
#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)

constexpr int kRoomW = 600, kRoomH = 1024;

// Hands every command to two canvases.
class BothCanvases : public Canvas {
 public:
  BothCanvases(Canvas& a, Canvas& b) : a_(a), b_(b) {}
  void clear(Color c) override { both([&](Canvas& x) { x.clear(c); }); }
  void draw_sprite(const SpriteInfo& s, int f, double x, double y, double xs, double ys, double angle,
                   double alpha) override {
    both([&](Canvas& c) { c.draw_sprite(s, f, x, y, xs, ys, angle, alpha); });
  }
  void draw_sprite_stretched(const SpriteInfo& s, int f, double x, double y, double w, double h,
                             double alpha) override {
    both([&](Canvas& c) { c.draw_sprite_stretched(s, f, x, y, w, h, alpha); });
  }
  void fill_rect(double l, double t, double r, double b) override {
    both([&](Canvas& c) { c.fill_rect(l, t, r, b); });
  }
  void draw_text(const std::string& font, const std::string& text, double x, double y, double xs,
                 double ys) override {
    both([&](Canvas& c) { c.draw_text(font, text, x, y, xs, ys); });
  }
  double text_width(const std::string& font, const std::string& text) override {
    pen(b_);
    b_.text_width(font, text);
    pen(a_);
    return a_.text_width(font, text);
  }
  void draw_picture_stretched(const Picture& p, double x, double y, double w, double h, double alpha) override {
    both([&](Canvas& c) { c.draw_picture_stretched(p, x, y, w, h, alpha); });
  }
  void capture_screen(const Picture& p) override { both([&](Canvas& c) { c.capture_screen(p); }); }
  void forget_picture(int id) override { both([&](Canvas& c) { c.forget_picture(id); }); }
  void end_frame() override { both([](Canvas& c) { c.end_frame(); }); }

 private:
  void pen(Canvas& c) {
    c.set_color(color());
    c.set_alpha(alpha());
  }
  void both(const std::function<void(Canvas&)>& f) {
    pen(a_);
    f(a_);
    pen(b_);
    f(b_);
  }
  Canvas& a_;
  Canvas& b_;
};

// Reads what it shows as it is shown (a window's back buffer holds nothing
// to rely on once presented). One that tells no picture's opaque part draws
// everything, what lies under opaque pictures too.
class ReadAsShown : public SdlCanvas {
 public:
  using SdlCanvas::SdlCanvas;
  void end_frame() override {
    ++shown;
    read = read_pixels(pixels, w, h);
    SdlCanvas::end_frame();
  }
  OpaqueParts opaque_parts(const SpriteInfo& sprite, int frame) override {
    if (!tells_opaque_parts) return {};
    return SdlCanvas::opaque_parts(sprite, frame);
  }
  void let_go_of_kept_frame() override {
    ++let_go;
    SdlCanvas::let_go_of_kept_frame();
  }
  std::vector<uint32_t> pixels;
  int w = 0, h = 0, shown = 0, let_go = 0;
  bool read = false;
  bool tells_opaque_parts = true;
};

class KeptFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    driver_before_ = driver ? driver : "";
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // as the window draws: smooth scaling
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    TTF_Init();
    catalog_ = load_catalog(TOYPHONE_ASSETS_DIR).release();
  }
  static void TearDownTestSuite() {
    delete catalog_;
    catalog_ = nullptr;
    TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_setenv("SDL_VIDEODRIVER", driver_before_.c_str(), 1);
  }
  void TearDown() override {
    recordings_.clear();
    canvases_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }

  // A letterboxed window of w x h pixels and two canvases on it, both
  // keeping their frames: one drawn in part, leaving out what opaque
  // pictures cover, one always whole, everything.
  void open(int w, int h, Uint32 renderer_flags = SDL_RENDERER_ACCELERATED) {
    ASSERT_TRUE(video_) << SDL_GetError();
    ASSERT_NE(catalog_, nullptr);
    window_ = SDL_CreateWindow("kept frame", 0, 0, w, h, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, renderer_flags);
    ASSERT_NE(renderer_, nullptr) << "no OpenGL renderer on the offscreen driver (Mesa's EGL and DRI drivers): "
                                  << SDL_GetError();
    SDL_RenderSetLogicalSize(renderer_, kRoomW, kRoomH);
    const int scale = SdlCanvas::texture_scale_for(w, h, kRoomW, kRoomH);
    for (int i = 0; i < 2; ++i) {
      canvases_.push_back(std::make_unique<ReadAsShown>(renderer_, *catalog_, TOYPHONE_ASSETS_DIR, scale));
      keeps_ = canvases_.back()->keep_frames();
      recordings_.push_back(std::make_unique<RecordingCanvas>(*canvases_.back(),
                                                              RecordingCanvas::Mode::present_changes,
                                                              [this](int id) { return picture(id); }));
    }
    canvases_[1]->tells_opaque_parts = false;
    // Both skip the same frames: those that change only beyond the room.
    recordings_[0]->draw_changes_only(Rect{0, 0, double(kRoomW), double(kRoomH)});
    recordings_[1]->shows_only(Rect{0, 0, double(kRoomW), double(kRoomH)});
    both_ = std::make_unique<BothCanvases>(*recordings_[0], *recordings_[1]);
  }

  virtual const Picture* picture(int) { return nullptr; }

  struct Size {
    int w, h;
  };
  // Below the room's size, letterboxed at the sides, at a scale that puts
  // pictures' edges between pixels (the 1x pictures); above it,
  // letterboxed top and bottom (the 2x ones).
  static constexpr Size kSizes[] = {{450, 700}, {700, 1100}};
  // Starts over with a window of that size.
  void reopen(Size size) {
    TearDown();
    window_ = nullptr;
    renderer_ = nullptr;
    a_shown_ = b_shown_ = 0;
    late_ = false;
    open(size.w, size.h);
  }

  // The number of pixels where the two canvases' last pictures differ.
  int differing_pixels() {
    const ReadAsShown& a = *canvases_[0];
    const ReadAsShown& b = *canvases_[1];
    EXPECT_TRUE(a.read && b.read);
    const bool a_showed = a.shown != a_shown_, b_showed = b.shown != b_shown_;
    a_shown_ = a.shown;
    b_shown_ = b.shown;
    // The first change after a frame that went straight to the screen is
    // drawn whole into the kept frame and shown with the next frame: one
    // frame late, never two.
    if (b_showed && !a_showed) {
      EXPECT_FALSE(late_) << "two frames late";
      late_ = true;
      return 0;
    }
    late_ = false;
    if (a.w != b.w || a.h != b.h || a.pixels.size() != b.pixels.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
  }

  RecordingCanvas& in_part() { return *recordings_[0]; }

  static inline std::string driver_before_;
  static inline bool video_ = false;
  static inline AssetCatalog* catalog_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool keeps_ = false;
  std::vector<std::unique_ptr<ReadAsShown>> canvases_;
  std::vector<std::unique_ptr<RecordingCanvas>> recordings_;
  std::unique_ptr<BothCanvases> both_;
  int a_shown_ = 0, b_shown_ = 0;
  bool late_ = false;
};

TEST_F(KeptFrame, ARoadThroughTheGameLooksAsIfEveryFrameWereDrawnWhole) {
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    reopen(size);
    ASSERT_TRUE(keeps_) << "an OpenGL renderer keeps its frames";
    // As the window keeps its frame: while the game's motion lasts.
    in_part().draw_changes_only(Rect{0, 0, double(kRoomW), double(kRoomH)},
                                RecordingCanvas::Keeping::while_motion_lasts);
    testing::GameHarness game;
    game.world().set_canvas(both_.get());
    auto run = [&](int n, const char* what) {
      for (int i = 0; i < n && !HasFatalFailure(); ++i) {
        game.run(1);
        const int differ = differing_pixels();
        ASSERT_EQ(differ, 0) << what << ", frame " << game.frame();
        if (motion_lasts(game.world())) in_part().expect_lasting_motion();
      }
    };
    // Opens the book, turns to page `page` (1 or 2) and calls its first
    // animal, then runs `frames` frames of the call.
    auto call = [&](int page, int frames) {
      game.tap_object("call");
      run(45, "the book opening");
      if (page == 2) {
        for (int i = 0; i < 200 && !(game.flags().next_clicked == 1 && testing::book_settled(game)); ++i)
          run(1, "the book opening");
        game.tap_object("next");
        run(30, "the book's second page");
      }
      for (int i = 0; i < 200 && !testing::book_settled(game); ++i) run(1, "the book");
      const Object* callee = game.world().first<Animal>();
      ASSERT_NE(callee, nullptr);
      game.tap(callee->x, callee->y);
      run(5, "a call");
      ASSERT_TRUE(motion_lasts(game.world())) << "a call under way";
      run(frames - 5, "a call");
    };
    run(20, "the main screen");
    call(2, 360);
    for (int i = 0; i < 900 && motion_lasts(game.world()); ++i) run(1, "the call's end");
    run(RecordingCanvas::kFramesKeptUnused + 10, "the main screen after the call");
    EXPECT_EQ(canvases_[0]->let_go, 1) << "the kept frame let go of after the call";
    game.world().goto_room(kRoomIncoming);
    run(90, "the incoming screen ringing");
    game.tap_object("ans_yes");
    run(90, "the answered call");
    for (int i = 0; i < 900 && !game.obj("call"); ++i) run(1, "the answered call");
    const long in_part_before = in_part().drawn_in_part();
    call(1, 200);
    EXPECT_GT(in_part().drawn_in_part(), in_part_before + 20) << "a second call keeps a frame again";
    EXPECT_GT(in_part().drawn_in_part(), in_part().presents() / 3)
        << in_part().drawn_in_part() << " of " << in_part().presents() << " pictures drawn in part";
    // The keys under the book, the background under a caller's box.
    EXPECT_GT(in_part().hidden_commands(), in_part().drawings());
    EXPECT_GT(in_part().drawn_in_pieces(), 0) << "the background around the book";
  }
}

class KeptFrameScene : public KeptFrame {
 protected:
  void SetUp() override {
    std::ifstream in(std::string(TOYPHONE_ASSETS_DIR) + "/sprites/1x/spr_icon.png", std::ios::binary);
    photo_.id = 1;
    photo_.png.assign(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(photo_.png.empty());
  }
  const Picture* picture(int id) override { return id == photo_.id ? &photo_ : nullptr; }

  // Frame `t` of a scene where everything moves in its own way.
  void draw(int t) {
    Canvas& c = *both_;
    const AssetCatalog& a = *catalog_;
    c.clear(kBlack);
    c.draw_sprite(a.require_sprite("bg_incoming"), 0, 0, 0, 1, 1, 0, 1);
    // Turning about its origin, and mirrored every other second.
    const double mirror = (t / 60) % 2 ? -1 : 1;
    c.draw_sprite(a.require_sprite("spr_lion"), 0, 300, 400, 0.5 * mirror, 0.5, t * 7.0, 1);
    // Growing and fading, as a call's rings do.
    const double ring = 0.4 + (t % 30) / 30.0;
    c.draw_sprite(a.require_sprite("spr_call_ring"), 0, 300, 400, ring, ring, 0, 1 - (t % 30) / 30.0);
    // Mirrored, squashed and faint, its middle over the lion.
    c.draw_sprite(a.require_sprite("spr_call_ring"), 0, 280 + t * 0.3, 420, -0.9, 0.7, 0, 0.5);
    // A faint pen on a faint sprite, sliding sideways by fractions of a pixel.
    c.set_alpha(0.6);
    c.draw_sprite(a.require_sprite("spr_speech"), 0, 100 + t * 0.37, 200, 1, 1, 0, 0.8);
    c.set_alpha(1);
    // Words that change now and then, grow, and move.
    c.set_color(Color{250, 240, 20});
    c.draw_text("font0", std::to_string(3 + t / 20) + " + 4", 300, 800 + (t % 7), 1 + (t % 10) * 0.05, 1);
    // A translucent dimming box that comes and goes.
    if ((t / 15) % 2) {
      c.set_color(kBlack);
      c.set_alpha(0.6);
      c.fill_rect(50, 600, 250, 700 + t % 5);
      c.set_alpha(1);
    }
    // A run-time picture moving out of the room to the right, and back.
    c.draw_picture_stretched(photo_, 400 + (t % 90) * 4.3, 880, 120, 120, 1);
    c.draw_sprite_stretched(a.require_sprite("spr_ans_yes"), 0, 80, 880 - (t % 11), 100, 100, 1);
    c.end_frame();
  }

  Picture photo_;
};

TEST_F(KeptFrameScene, TurnedMirroredFaintWordsAndPicturesComeOutAsDrawnWholeAtBothScales) {
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    reopen(size);
    ASSERT_TRUE(keeps_);
    for (int t = 0; t < 150; ++t) {
      draw(t);
      ASSERT_EQ(differing_pixels(), 0) << "frame " << t;
    }
    EXPECT_GT(in_part().drawn_in_part(), 100);
  }
}

TEST_F(KeptFrame, TheSoftwareRendererKeepsNoFrameAndIsDrawnWhole) {
  open(300, 512, SDL_RENDERER_SOFTWARE);
  EXPECT_FALSE(keeps_) << "its scaled copies sample otherwise when clipped";
}

#endif

}  // namespace
}  // namespace toy

// A frame's draw list compares equal to another only when both would put
// the same picture on the screen, and the recording canvas hands a frame on
// to the real canvas only when the screen would change or is asked for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/recording_canvas.h"

namespace toy {
namespace {

SpriteInfo sprite_named(const std::string& name) {
  SpriteInfo s;
  s.name = name;
  s.width = 10;
  s.height = 10;
  s.frames = 2;
  return s;
}

const SpriteInfo kKey = sprite_named("key");
const SpriteInfo kStar = sprite_named("star");
Picture picture_numbered(int id) {
  Picture p;
  p.id = id;
  return p;
}
const Picture kPhoto = picture_numbered(7);
const Picture kOther = picture_numbered(8);

// One frame of a small scene, with one of its parts changed.
struct Scene {
  const SpriteInfo* sprite = &kKey;
  int frame = 0;
  double x = 100, xscale = 1, angle = 0, alpha = 1;
  double pen_alpha = 1;
  Color color{10, 20, 30};
  std::string text = "5 + 2";
  double rect_right = 50;
  const Picture* picture = &kPhoto;
  bool swapped = false;  // the star drawn before the key, not after
};

void draw_scene(Canvas& c, const Scene& s) {
  c.clear(kBlack);
  auto key = [&] { c.draw_sprite(*s.sprite, s.frame, s.x, 20, s.xscale, 1, s.angle, s.alpha); };
  auto star = [&] { c.draw_sprite_stretched(kStar, 0, 0, 0, 30, 30, 1); };
  if (s.swapped) {
    star();
    key();
  } else {
    key();
    star();
  }
  c.set_color(s.color);
  c.set_alpha(s.pen_alpha);
  c.fill_rect(0, 0, s.rect_right, 40);
  c.draw_text("font_sum", s.text, 300, 40, 1, 1);
  c.draw_picture_stretched(*s.picture, 0, 0, 600, 1024, 1);
  c.set_alpha(1);
  c.end_frame();
}

// A real canvas that counts what reaches it.
class CountingCanvas : public Canvas {
 public:
  void clear(Color) override { ++clears; }
  void draw_sprite(const SpriteInfo&, int, double, double, double, double, double, double) override { ++draws; }
  void draw_sprite_stretched(const SpriteInfo&, int, double, double, double, double, double) override { ++draws; }
  void fill_rect(double, double, double, double) override { ++draws; }
  void draw_text(const std::string&, const std::string&, double, double, double, double) override { ++draws; }
  double text_width(const std::string&, const std::string& text) override {
    asked_colour = color();
    return 7.0 * double(text.size());
  }
  void draw_picture_stretched(const Picture& p, double, double, double, double, double) override {
    pictures_drawn.push_back(p.id);
  }
  void capture_screen(const Picture&) override { clears_at_capture.push_back(clears); }
  void forget_picture(int id) override { forgotten.push_back(id); }
  void end_frame() override { ++presents; }

  int clears = 0, draws = 0, presents = 0;
  std::vector<int> pictures_drawn, forgotten, clears_at_capture;
  Color asked_colour;
};

const Picture* lookup(int id) {
  if (id == kPhoto.id) return &kPhoto;
  if (id == kOther.id) return &kOther;
  return nullptr;
}

DrawList recorded(const Scene& s) {
  CountingCanvas real;
  RecordingCanvas rec(real, RecordingCanvas::Mode::on_request, lookup);
  draw_scene(rec, s);
  return rec.last_frame();
}

TEST(DrawList, OnlyFramesThatLookTheSameCompareEqual) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    bool same;
  };
  const Case cases[] = {
      {"nothing changed", [](Scene&) {}, true},
      {"another sprite", [](Scene& s) { s.sprite = &kStar; }, false},
      {"another picture of the sprite", [](Scene& s) { s.frame = 1; }, false},
      {"moved", [](Scene& s) { s.x = 101; }, false},
      {"moved by a hair", [](Scene& s) { s.x = 100.000001; }, false},
      {"scaled", [](Scene& s) { s.xscale = 1.1; }, false},
      {"mirrored", [](Scene& s) { s.xscale = -1; }, false},
      {"turned", [](Scene& s) { s.angle = 15; }, false},
      {"fainter", [](Scene& s) { s.alpha = 0.5; }, false},
      {"a fainter pen", [](Scene& s) { s.pen_alpha = 0.5; }, false},
      {"another colour", [](Scene& s) { s.color = {10, 20, 31}; }, false},
      {"other text", [](Scene& s) { s.text = "5 + 3"; }, false},
      {"a wider rectangle", [](Scene& s) { s.rect_right = 51; }, false},
      {"another run-time picture", [](Scene& s) { s.picture = &kOther; }, false},
      {"another depth order", [](Scene& s) { s.swapped = true; }, false},
  };
  const DrawList base = recorded(Scene{});
  for (const Case& c : cases) {
    Scene s;
    c.change(s);
    EXPECT_EQ(recorded(s) == base, c.same) << c.what;
  }
}

TEST(RecordingCanvas, AWindowPresentsOnlyFramesThatChangeOrWereLost) {
  CountingCanvas real;
  RecordingCanvas rec(real, RecordingCanvas::Mode::present_changes, lookup);
  Scene s;
  draw_scene(rec, s);
  EXPECT_EQ(real.presents, 1) << "the first frame is always shown";
  const int draws_after_first = real.draws;
  for (int i = 0; i < 5; ++i) draw_scene(rec, s);
  EXPECT_EQ(real.presents, 1) << "unchanged frames are neither drawn nor presented";
  EXPECT_EQ(real.draws, draws_after_first);

  s.alpha = 0.9;
  draw_scene(rec, s);
  EXPECT_EQ(real.presents, 2) << "a changed frame is presented";
  draw_scene(rec, s);
  EXPECT_EQ(real.presents, 2);

  rec.redraw();  // the window was exposed
  draw_scene(rec, s);
  EXPECT_EQ(real.presents, 3) << "a lost picture is drawn again";
  draw_scene(rec, s);
  EXPECT_EQ(real.presents, 3);
  EXPECT_EQ(rec.presents(), real.presents);

  // A capture reads the window's back buffer, which a present leaves
  // undefined: the frame is drawn there again, but not presented.
  const int clears = real.clears;
  rec.capture_screen(kOther);
  EXPECT_EQ(real.clears_at_capture, std::vector<int>{clears + 1});
  draw_scene(rec, s);
  EXPECT_EQ(real.presents, 3) << "the screen already shows this frame";
}

// Paced, a screen that changes every frame is shown every third frame; the
// last change still reaches the screen once the screen holds still, a lost
// picture is drawn at once, and the pace of 1 shows every change again.
TEST(RecordingCanvas, APacedWindowShowsAPictureEveryThirdFrameAndTheLastChangeAlways) {
  CountingCanvas real;
  RecordingCanvas rec(real, RecordingCanvas::Mode::present_changes, lookup);
  Scene s;
  draw_scene(rec, s);
  ASSERT_EQ(real.presents, 1);
  rec.set_pace(3);
  std::vector<int> shown_at;
  for (int f = 1; f <= 9; ++f) {
    s.x = 100 + f;
    const int before = real.presents;
    draw_scene(rec, s);
    if (real.presents != before) shown_at.push_back(f);
  }
  EXPECT_EQ(shown_at, (std::vector<int>{3, 6, 9}));

  s.x = 500;  // the last change, held back...
  draw_scene(rec, s);
  EXPECT_EQ(real.presents, 4) << "held back by the pace";
  draw_scene(rec, s);
  draw_scene(rec, s);
  EXPECT_EQ(real.presents, 5) << "...and shown though nothing changed since";
  for (int i = 0; i < 5; ++i) draw_scene(rec, s);
  EXPECT_EQ(real.presents, 5) << "an unchanged screen is not shown again";

  s.x = 501;
  draw_scene(rec, s);
  EXPECT_EQ(real.presents, 6) << "after a still spell a change is shown at once";
  rec.redraw();
  draw_scene(rec, s);
  EXPECT_EQ(real.presents, 7) << "a lost picture is drawn again at once";

  rec.set_pace(1);
  for (int f = 0; f < 3; ++f) {
    s.x = 600 + f;
    draw_scene(rec, s);
  }
  EXPECT_EQ(real.presents, 10) << "every change at once";
  EXPECT_EQ(rec.presents(), real.presents);
}

TEST(RecordingCanvas, OnRequestDrawsOnlyTheFramesAskedFor) {
  CountingCanvas real;
  RecordingCanvas rec(real, RecordingCanvas::Mode::on_request, lookup);
  Scene s;
  for (int i = 0; i < 10; ++i) {
    s.x = 100 + i;
    draw_scene(rec, s);
  }
  EXPECT_EQ(real.clears, 0);
  EXPECT_EQ(real.draws, 0);
  rec.draw_now();
  EXPECT_EQ(real.clears, 1);
  EXPECT_EQ(real.draws, 4) << "the last frame only: two sprites, a rectangle and text";
  EXPECT_EQ(real.pictures_drawn, std::vector<int>{kPhoto.id});
  rec.draw_now();
  EXPECT_EQ(real.clears, 1) << "a frame already drawn is not drawn twice";
  EXPECT_EQ(rec.presents(), 0);
}

TEST(RecordingCanvas, ACaptureSeesTheLastCompleteFrame) {
  CountingCanvas real;
  RecordingCanvas rec(real, RecordingCanvas::Mode::on_request, lookup);
  draw_scene(rec, Scene{});
  // The capture comes during the next frame, before it draws anything.
  rec.capture_screen(kOther);
  EXPECT_EQ(real.clears_at_capture, std::vector<int>{1});
  // A picture is let go while the undrawn frame still shows it: the frame
  // is drawn first, so that it is on the screen for a later capture.
  Scene moved;
  moved.x = 3;
  draw_scene(rec, moved);
  rec.forget_picture(kPhoto.id);
  EXPECT_EQ(real.clears, 2);
  EXPECT_EQ(real.forgotten, std::vector<int>{kPhoto.id});
  rec.capture_screen(kOther);
  EXPECT_EQ(real.clears_at_capture, (std::vector<int>{1, 2}));
}

TEST(RecordingCanvas, TextWidthIsAnsweredByTheRealCanvasWithThePen) {
  CountingCanvas real;
  RecordingCanvas rec(real, RecordingCanvas::Mode::present_changes, lookup);
  rec.set_color({1, 2, 3});
  EXPECT_EQ(rec.text_width("font_sum", "abc"), 21.0);
  EXPECT_EQ(real.asked_colour.b, 3);
}

}  // namespace
}  // namespace toy

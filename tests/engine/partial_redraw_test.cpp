// A frame drawn again only where it changed comes out pixel for pixel as
// the same frame drawn whole. A small raster canvas paints each command
// exactly where it covers pixel centres (turned, mirrored, faint, in
// gradients that show a picture placed a pixel off), clipped to the area
// it is given; random scenes run frame by frame through a recording canvas
// that draws changes only, and each frame is compared with a fresh canvas
// that drew the same frame whole.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/draw_bounds.h"
#include "engine/recording_canvas.h"

namespace toy {
namespace {

constexpr int kW = 120, kH = 200;

using Pixel = std::array<int, 3>;

class RasterCanvas : public Canvas {
 public:
  // With keeps false the canvas reports no kept frame whatever is drawn, which stands for a device
  // that can't hold one. The starting fill is the same on each canvas, so two of them differ just
  // by what was drawn.
  explicit RasterCanvas(bool keeps = true) : keeps_(keeps), pixels_(size_t(kW) * kH, Pixel{1, 2, 3}) {}

  void clear(Color c) override {
    for (int y = top(); y < bottom(); ++y)
      for (int x = left(); x < right(); ++x) at(x, y) = Pixel{c.r, c.g, c.b};
  }
  void draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale, double yscale,
                   double angle, double alpha) override {
    if (xscale == 0 || yscale == 0) return;
    const SpriteQuad q = sprite_quad(sprite, x, y, xscale, yscale);
    const double rad = angle * std::numbers::pi / 180.0, c = std::cos(rad), s = std::sin(rad);
    const Pixel base = sprite_colour(sprite, frame);
    paint([&](double px, double py, Pixel& out) {
      // Into the unturned picture: the turn undone about the origin point.
      const double rx = px - x, ry = py - y;
      const double lx = rx * c - ry * s + x, ly = rx * s + ry * c + y;
      double u = (lx - q.left) / q.width, v = (ly - q.top) / q.height;
      if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
      if (xscale < 0) u = 1 - u;
      if (yscale < 0) v = 1 - v;
      if (!in_picture(sprite, u, v)) return false;
      out = Pixel{base[0] + int(u * 50), base[1] + int(v * 50), base[2]};
      return true;
    }, alpha * this->alpha());
  }
  void draw_sprite_stretched(const SpriteInfo& sprite, int frame, double x, double y, double w, double h,
                             double alpha) override {
    const Pixel base = sprite_colour(sprite, frame);
    paint([&](double px, double py, Pixel& out) {
      const double u = (px - x) / w, v = (py - y) / h;
      if (u < 0 || u >= 1 || v < 0 || v >= 1 || !in_picture(sprite, u, v)) return false;
      out = Pixel{base[0] + int(u * 50), base[1] + int(v * 50), base[2]};
      return true;
    }, alpha);
  }
  // The ball's picture is clear in its corners and opaque elsewhere, in a
  // wide and a tall part; the bar's is opaque all over; the tall one's is
  // not known.
  OpaqueParts opaque_parts(const SpriteInfo& sprite, int) override {
    OpaqueParts parts;
    if (sprite.name == "tall") return parts;
    const double m = corner_of(sprite), w = sprite.width, h = sprite.height;
    parts.add(Rect{0, m * h, w, (1 - m) * h});
    if (m > 0) parts.add(Rect{m * w, 0, (1 - m) * w, h});
    return parts;
  }
  void fill_rect(double l, double t, double r, double b) override {
    fill_box(l, t, r, b, Pixel{color().r, color().g, color().b}, alpha());
  }
  void draw_text(const std::string&, const std::string& text, double x, double y, double xscale,
                 double yscale) override {
    const double w = 6.0 * double(text.size()) * xscale, h = 8.0 * yscale;
    // Each letter its own shade, so that other words of the same length differ.
    paint([&](double px, double py, Pixel& out) {
      const double u = (px - (x - w / 2)) / w;
      if (u < 0 || u >= 1 || py < y - h / 2 || py >= y + h / 2) return false;
      const int letter = text[size_t(u * double(text.size()))];
      out = Pixel{color().r, color().g, (letter * 37) % 256};
      return true;
    }, alpha());
  }
  double text_width(const std::string&, const std::string& text) override { return 6.0 * double(text.size()); }
  bool text_size(const std::string&, const std::string& text, double& w, double& h) override {
    w = 6.0 * double(text.size());
    h = 8;
    return true;
  }
  void draw_picture_stretched(const Picture& p, double x, double y, double w, double h, double alpha) override {
    fill_box(x, y, x + w, y + h, Pixel{(p.id * 70) % 256, 90, 200}, alpha);
  }

  // Like a window's canvas: a frame drawn straight to the screen leaves
  // the kept one out of date until a frame is drawn whole into it.
  void begin_drawing(bool to_keep) override {
    to_keep_ = to_keep;
    if (!to_keep) kept_ = false;
  }
  void end_drawing() override { kept_ = kept_ || to_keep_; }
  bool keeps_frame() const override { return keeps_ && kept_; }
  // The kept frame freed: what it held is gone.
  void let_go_of_kept_frame() override {
    kept_ = false;
    std::fill(pixels_.begin(), pixels_.end(), Pixel{-1, -1, -1});
    ++let_go;
  }
  void end_frame() override { shown = pixels_; }
  int let_go = 0;
  std::vector<Pixel> shown;  // what the screen shows, as last presented
  std::optional<Rect> begin_area(const Rect& a) override {
    area_ = rounded_out(a);
    return area_;
  }
  void end_area() override { area_.reset(); }
  bool begin_clip(const Rect& a) override {
    clip_ = rounded_out(a);
    ++clips;
    return true;
  }
  void end_clip() override { clip_.reset(); }
  int clips = 0;

  const std::vector<Pixel>& pixels() const { return pixels_; }

 private:
  // To whole pixels, as a window's canvas rounds an area or a clip.
  static Rect rounded_out(const Rect& a) {
    return Rect{std::floor(a.left), std::floor(a.top), std::ceil(a.right), std::ceil(a.bottom)};
  }
  static double corner_of(const SpriteInfo& s) { return s.name == "ball" ? 0.125 : 0.0; }
  static bool in_picture(const SpriteInfo& s, double u, double v) {
    const double m = corner_of(s);
    return (u >= m && u < 1 - m) || (v >= m && v < 1 - m);
  }
  static Pixel sprite_colour(const SpriteInfo& s, int frame) {
    return Pixel{(int(s.name.size()) * 60 + frame * 30) % 200, 40 + frame * 20, (int(s.name[0]) * 13) % 256};
  }
  // Within the area and the clip.
  int left() const { return std::max({0, area_ ? int(area_->left) : 0, clip_ ? int(clip_->left) : 0}); }
  int top() const { return std::max({0, area_ ? int(area_->top) : 0, clip_ ? int(clip_->top) : 0}); }
  int right() const { return std::min({kW, area_ ? int(area_->right) : kW, clip_ ? int(clip_->right) : kW}); }
  int bottom() const { return std::min({kH, area_ ? int(area_->bottom) : kH, clip_ ? int(clip_->bottom) : kH}); }
  Pixel& at(int x, int y) { return pixels_[size_t(y) * kW + size_t(x)]; }

  // Blends what `shade` gives at each pixel centre it covers.
  template <class Shade>
  void paint(Shade shade, double alpha) {
    const double a = std::clamp(alpha, 0.0, 1.0);
    for (int y = top(); y < bottom(); ++y)
      for (int x = left(); x < right(); ++x) {
        Pixel src;
        if (!shade(x + 0.5, y + 0.5, src)) continue;
        Pixel& dst = at(x, y);
        // Each command rounds to whole levels before the next one blends over it. A part drawn
        // again therefore matches exactly only if it replays the same commands in the same order,
        // starting from the clear.
        for (int i = 0; i < 3; ++i) dst[i] = int(std::lround(src[i] * a + dst[i] * (1 - a)));
      }
  }
  void fill_box(double l, double t, double r, double b, Pixel colour, double alpha) {
    paint([&](double px, double py, Pixel& out) {
      // Corners may come in either order. A box from 10 to 12 covers pixels 10 and 11, whose
      // centres are at 10.5 and 11.5.
      if (px < std::min(l, r) || px >= std::max(l, r) || py < std::min(t, b) || py >= std::max(t, b)) return false;
      out = colour;
      return true;
    }, alpha);
  }

  bool keeps_;
  bool kept_ = false, to_keep_ = false;
  std::vector<Pixel> pixels_;
  std::optional<Rect> area_;
  std::optional<Rect> clip_;
};

SpriteInfo sprite_sized(const std::string& name, int w, int h, int xorigin, int yorigin, int frames) {
  SpriteInfo s;
  s.name = name;
  s.width = w;
  s.height = h;
  s.xorigin = xorigin;
  s.yorigin = yorigin;
  s.frames = frames;
  return s;
}

// The origins differ on purpose for the turns: the ball turns about its middle, the bar about its
// left end and the tall one about its bottom edge, so their turned bounds reach out unevenly.
const SpriteInfo kSprites[] = {sprite_sized("ball", 16, 16, 8, 8, 2), sprite_sized("bar", 30, 8, 0, 4, 1),
                               sprite_sized("tall", 6, 40, 3, 40, 3)};

Picture picture_numbered(int id) {
  Picture p;
  p.id = id;
  return p;
}
const Picture kPictures[] = {picture_numbered(1), picture_numbered(2)};
// Ids start at 1 and sit one above their index in kPictures; other ids give null.
const Picture* lookup(int id) { return id >= 1 && id <= 2 ? &kPictures[id - 1] : nullptr; }

// One record serves all five kinds, and each kind reads just the fields it needs: a change to w
// shows on a rectangle but not on a sprite.
struct Thing {
  enum class Kind { sprite, stretched, rect, text, picture } kind = Kind::sprite;
  int sprite = 0, frame = 0, picture = 1;
  double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0, alpha = 1, w = 20, h = 20;
  Color colour{200, 100, 50};
  std::string text = "12";
  bool shown = true;
};

struct Scene {
  Color background{10, 20, 30};
  int backdrops = 0;  // faint pictures over the whole room, under the things
  std::vector<Thing> things;
};

void draw(Canvas& c, const Scene& s) {
  c.clear(s.background);
  for (int i = 0; i < s.backdrops; ++i) {
    c.set_color(Color{uint8_t(60 * i), 90, 120});
    c.set_alpha(0.4);
    c.fill_rect(0, 0, kW, kH);
  }
  for (const Thing& t : s.things) {
    if (!t.shown) continue;
    c.set_alpha(1);
    switch (t.kind) {
      case Thing::Kind::sprite:
        c.set_alpha(t.alpha > 0.5 ? 1 : 0.7);  // the pen's opacity counts for sprites too
        c.draw_sprite(kSprites[t.sprite], t.frame, t.x, t.y, t.xscale, t.yscale, t.angle, t.alpha);
        break;
      case Thing::Kind::stretched:
        c.draw_sprite_stretched(kSprites[t.sprite], t.frame, t.x, t.y, t.w, t.h, t.alpha);
        break;
      case Thing::Kind::rect:
        c.set_color(t.colour);
        c.set_alpha(t.alpha);
        c.fill_rect(t.x, t.y, t.x + t.w, t.y + t.h);
        break;
      case Thing::Kind::text:
        c.set_color(t.colour);
        c.set_alpha(t.alpha);
        c.draw_text("font", t.text, t.x, t.y, t.xscale, t.yscale);
        break;
      case Thing::Kind::picture:
        c.draw_picture_stretched(kPictures[t.picture - 1], t.x, t.y, t.w, t.h, t.alpha);
        break;
    }
  }
  c.set_alpha(1);
  c.end_frame();
}

// A seed and frame number from a failure repeat with the same standard library; the standard fixes
// the numbers mt19937 gives, but not what the distributions make of them.
Thing random_thing(std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0, 1);
  Thing t;
  t.kind = Thing::Kind(std::uniform_int_distribution<int>(0, 4)(rng));
  t.sprite = std::uniform_int_distribution<int>(0, 2)(rng);
  t.frame = std::uniform_int_distribution<int>(0, 2)(rng);
  t.picture = 1 + std::uniform_int_distribution<int>(0, 1)(rng);
  t.x = unit(rng) * kW;
  t.y = unit(rng) * kH;
  t.xscale = (unit(rng) < 0.2 ? -1 : 1) * (0.3 + unit(rng) * 1.5);
  t.yscale = (unit(rng) < 0.2 ? -1 : 1) * (0.3 + unit(rng) * 1.5);
  t.angle = unit(rng) < 0.5 ? 0 : unit(rng) * 360;
  t.alpha = unit(rng) < 0.5 ? 1 : unit(rng);
  t.w = 3 + unit(rng) * 40;
  t.h = 3 + unit(rng) * 40;
  t.colour = Color{uint8_t(unit(rng) * 255), uint8_t(unit(rng) * 255), uint8_t(unit(rng) * 255)};
  t.text = std::to_string(std::uniform_int_distribution<int>(1, 999)(rng));
  return t;
}

Scene random_scene(std::mt19937& rng) {
  Scene s;
  s.background = Color{uint8_t(rng() % 256), uint8_t(rng() % 256), uint8_t(rng() % 256)};
  const int n = std::uniform_int_distribution<int>(3, 10)(rng);
  for (int i = 0; i < n; ++i) s.things.push_back(random_thing(rng));
  // Panels as the game's screens have them (a book, a caller's box), over
  // some of the things: opaque pictures and fills that hide what lies under.
  const int panels = std::uniform_int_distribution<int>(0, 2)(rng);
  for (int i = 0; i < panels; ++i) {
    Thing panel = random_thing(rng);
    panel.kind = i % 2 ? Thing::Kind::rect : Thing::Kind::stretched;
    panel.sprite = std::uniform_int_distribution<int>(0, 1)(rng);
    panel.alpha = 1;
    panel.x = rng() % (kW / 2);
    panel.y = rng() % (kH / 2);
    panel.w = kW / 3 + rng() % (kW / 2);
    panel.h = kH / 3 + rng() % (kH / 2);
    const size_t at = rng() % (s.things.size() + 1);
    s.things.insert(s.things.begin() + std::ptrdiff_t(at), panel);
  }
  return s;
}

// What changes from one frame to the next: mostly one thing a little, as a
// screen's motion does; now and then a jump, a swap of depth, a picture
// leaving the room, or another screen.
void step(Scene& s, std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0, 1);
  const double roll = unit(rng);
  // The reference ends its life in the branches that replace, grow or shrink the list, so nothing
  // after those calls may use t.
  Thing& t = s.things[rng() % s.things.size()];
  if (roll < 0.02) {
    s = random_scene(rng);
  } else if (roll < 0.35) {
    t.x += unit(rng) * 6 - 3;
    t.y += unit(rng) * 6 - 3;
  } else if (roll < 0.45) {
    t.xscale *= 0.9 + unit(rng) * 0.2;
    // Copies the sign as well: a thing mirrored in x alone comes out mirrored both ways.
    t.yscale = t.xscale;
  } else if (roll < 0.55) {
    t.angle += unit(rng) * 20;
  } else if (roll < 0.62) {
    t.alpha = unit(rng);
  } else if (roll < 0.68) {
    t.frame = (t.frame + 1) % 3;
  } else if (roll < 0.73) {
    std::swap(t, s.things[rng() % s.things.size()]);
  } else if (roll < 0.78) {
    t.shown = !t.shown;
  } else if (roll < 0.82) {
    t.text = std::to_string(std::uniform_int_distribution<int>(1, 99999)(rng));
  } else if (roll < 0.86) {
    t.x += kW * (unit(rng) < 0.5 ? 1 : -1);  // out of the room, or back
  } else if (roll < 0.90) {
    s.things.push_back(random_thing(rng));
  } else if (roll < 0.93 && s.things.size() > 1) {
    // The list must keep at least one thing, since the pick at the top of step takes a remainder
    // by its size. With a single thing left, this roll falls through to the picture swap.
    s.things.erase(s.things.begin() + std::ptrdiff_t(rng() % s.things.size()));
  } else if (roll < 0.95) {
    t.picture = 3 - t.picture;
  }
  // Otherwise nothing changed at all.
}

int differing_pixels(const RasterCanvas& a, const RasterCanvas& b) {
  int n = 0;
  for (size_t i = 0; i < a.pixels().size(); ++i) n += a.pixels()[i] != b.pixels()[i];
  return n;
}

TEST(PartialRedraw, EveryFrameEqualsTheSameFrameDrawnWhole) {
  long hidden = 0, in_pieces = 0;
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 rng(seed);
    RasterCanvas kept;
    RecordingCanvas rec(kept, RecordingCanvas::Mode::present_changes, lookup);
    rec.draw_changes_only(Rect{0, 0, double(kW), double(kH)});
    Scene scene = random_scene(rng);
    for (int frame = 0; frame < 600; ++frame) {
      step(scene, rng);
      draw(rec, scene);
      RasterCanvas whole;
      draw(whole, scene);
      const int differ = differing_pixels(kept, whole);
      ASSERT_EQ(differ, 0) << "seed " << seed << ", frame " << frame;
    }
    // Most frames changed little, and were drawn in part.
    EXPECT_GT(rec.drawn_in_part(), rec.presents() / 2) << "seed " << seed;
    hidden += rec.hidden_commands();
    in_pieces += rec.drawn_in_pieces();
  }
  EXPECT_GT(hidden, 100) << "what lay under opaque pictures was left out";
  EXPECT_GT(in_pieces, 20) << "what they hid in good part was drawn only around them";
}

TEST(PartialRedraw, WhatALaterOpaquePictureCoversIsLeftOut) {
  // A ball at (50, 50), 16 x 16 about its centre (so 42..58), then
  // something over it.
  Thing under;
  under.x = 50;
  under.y = 50;
  const auto stretched = [](int sprite, double l, double t, double r, double b, double alpha) {
    Thing over;
    over.kind = Thing::Kind::stretched;
    over.sprite = sprite;
    over.x = l;
    over.y = t;
    over.w = r - l;
    over.h = b - t;
    over.alpha = alpha;
    return over;
  };
  Thing big_ball;  // 64 x 64 about (50, 50), its corners clear 8 each way
  big_ball.x = 50;
  big_ball.y = 50;
  big_ball.xscale = -4;
  big_ball.yscale = 4;
  Thing turned = big_ball;
  turned.angle = 30;
  const auto filled = [](double x, double y, double w, double h) {
    Thing fill;
    fill.kind = Thing::Kind::rect;
    fill.x = x;
    fill.y = y;
    fill.w = w;
    fill.h = h;
    return fill;
  };
  const Thing block = filled(30, 30, 40, 40);
  Thing faint_block = block;
  faint_block.alpha = 0.9;
  Thing words = block;
  words.kind = Thing::Kind::text;
  words.text = "1234567890";
  words.xscale = words.yscale = 5;
  // A strip near the big ball's top, under its tall part only.
  const Thing strip = filled(30, 20, 40, 4);
  struct Case {
    const char* what;
    Thing over;
    bool hidden;
    std::optional<Thing> instead_under = std::nullopt;
  };
  const Case cases[] = {
      {"an opaque picture stretched over it", stretched(1, 30, 30, 70, 70, 1), true},
      {"the same, faint", stretched(1, 30, 30, 70, 70, 0.9), false},
      {"one that leaves its edge", stretched(1, 43, 30, 70, 70, 1), false},
      {"one whose opaque part is not known", stretched(2, 30, 30, 70, 70, 1), false},
      {"a ball four times its size, mirrored", big_ball, true},
      {"the same over a strip in its tall part", big_ball, true, strip},
      {"the same, turned", turned, false},
      {"an opaque fill", block, true},
      {"a faint fill", faint_block, false},
      {"a text", words, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    scene.things = {c.instead_under.value_or(under), c.over};
    RasterCanvas canvas;
    RecordingCanvas rec(canvas, RecordingCanvas::Mode::present_changes, lookup);
    rec.draw_changes_only(Rect{0, 0, double(kW), double(kH)});
    draw(rec, scene);
    EXPECT_EQ(rec.hidden_commands(), c.hidden ? 1 : 0);
    // Drawn in part too (the over thing moved a little, the ball not).
    scene.things[1].y += 1;
    for (int frame = 0; frame < 3; ++frame) draw(rec, scene);
    RasterCanvas whole;
    draw(whole, scene);
    EXPECT_EQ(differing_pixels(canvas, whole), 0);
    // What is drawn first is never left out for what comes under it.
    std::swap(scene.things[0], scene.things[1]);
    RasterCanvas reversed;
    RecordingCanvas rec_reversed(reversed, RecordingCanvas::Mode::present_changes, lookup);
    rec_reversed.draw_changes_only(Rect{0, 0, double(kW), double(kH)});
    draw(rec_reversed, scene);
    EXPECT_EQ(rec_reversed.hidden_commands(), 0);
  }
}

TEST(PartialRedraw, APartUnderAnOpaqueBackgroundIsNotClearedFirst) {
  Scene scene;
  Thing backdrop;
  backdrop.kind = Thing::Kind::rect;
  backdrop.w = kW;
  backdrop.h = kH;
  Thing ball;
  ball.x = 30;
  ball.y = 30;
  scene.things = {backdrop, ball};
  RasterCanvas canvas;
  RecordingCanvas rec(canvas, RecordingCanvas::Mode::present_changes, lookup);
  rec.draw_changes_only(Rect{0, 0, double(kW), double(kH)});
  draw(rec, scene);
  for (int frame = 0; frame < 10; ++frame) {
    scene.things[1].x += 1;
    draw(rec, scene);
  }
  ASSERT_GT(rec.drawn_in_part(), 5);
  EXPECT_GE(rec.hidden_commands(), rec.drawn_in_part()) << "each part's clear";
  RasterCanvas whole;
  draw(whole, scene);
  EXPECT_EQ(differing_pixels(canvas, whole), 0);
}

// The pictures must still be right, and the count of partial frames must stay at zero, because
// keeps_frame() answers false each time.
TEST(PartialRedraw, ACanvasThatKeepsNoFrameIsDrawnWholeEveryTime) {
  std::mt19937 rng(7);
  RasterCanvas forgetful(false);
  RecordingCanvas rec(forgetful, RecordingCanvas::Mode::present_changes, lookup);
  rec.draw_changes_only(Rect{0, 0, double(kW), double(kH)});
  Scene scene = random_scene(rng);
  for (int frame = 0; frame < 50; ++frame) {
    step(scene, rng);
    draw(rec, scene);
    RasterCanvas whole;
    draw(whole, scene);
    ASSERT_EQ(differing_pixels(forgetful, whole), 0) << "frame " << frame;
  }
  EXPECT_EQ(rec.drawn_in_part(), 0);
}

// A screen as the game's are: two pictures over the whole room, and a ball.
Scene backdrop_and_ball() {
  Scene scene;
  scene.backdrops = 2;
  Thing ball;
  ball.x = 30;
  ball.y = 30;
  scene.things.push_back(ball);
  return scene;
}

TEST(PartialRedraw, TheFirstChangeAfterAFrameDrawnStraightIsShownWithTheNext) {
  RasterCanvas kept;
  RecordingCanvas rec(kept, RecordingCanvas::Mode::present_changes, lookup);
  rec.draw_changes_only(Rect{0, 0, double(kW), double(kH)});
  Scene scene = backdrop_and_ball();
  Thing& ball = scene.things.back();
  draw(rec, scene);
  EXPECT_EQ(rec.presents(), 1) << "the first frame, straight to the screen";
  ball.x = 31;
  draw(rec, scene);
  EXPECT_EQ(rec.presents(), 1) << "a small move: drawn whole into the kept frame, not shown yet";
  EXPECT_EQ(rec.drawn_in_part(), 0);
  ball.x = 32;
  draw(rec, scene);
  EXPECT_EQ(rec.presents(), 2) << "the next move, drawn in part and shown";
  EXPECT_EQ(rec.drawn_in_part(), 1);

  // A frame held so, then a still screen: it is shown with the next frame.
  rec.redraw();  // exposed, resized, a lost device: whole, straight
  draw(rec, scene);
  ball.x = 33;
  draw(rec, scene);
  const long held = rec.presents();
  draw(rec, scene);
  EXPECT_EQ(rec.presents(), held + 1) << "the held frame reached the screen";
  RasterCanvas whole;
  draw(whole, scene);
  EXPECT_EQ(differing_pixels(kept, whole), 0);
}

TEST(PartialRedraw, AStillScreenIsKeptSoThatItsNextChangeIsDrawnInPartAtOnce) {
  RasterCanvas kept;
  RecordingCanvas rec(kept, RecordingCanvas::Mode::present_changes, lookup);
  rec.draw_changes_only(Rect{0, 0, double(kW), double(kH)});
  Scene scene = backdrop_and_ball();
  draw(rec, scene);
  for (int still = 0; still < RecordingCanvas::kStillBeforeKeeping; ++still) draw(rec, scene);
  EXPECT_EQ(rec.presents(), 1);
  EXPECT_EQ(rec.drawings(), 2) << "drawn once more, into the kept frame";
  for (int still = 0; still < 10; ++still) draw(rec, scene);
  EXPECT_EQ(rec.drawings(), 2) << "and only once";
  scene.things.back().x = 31;
  draw(rec, scene);
  EXPECT_EQ(rec.presents(), 2) << "shown at once";
  EXPECT_EQ(rec.drawn_in_part(), 1);

  // Without a clear first, what the part showed before would show through.
  rec.draw_sprite(kSprites[0], 0, 33, 30, 1, 1, 0, 0.5);
  rec.end_frame();
  EXPECT_EQ(rec.drawn_in_part(), 1) << "no clear";
}

TEST(PartialRedraw, AFrameIsKeptFromLastingMotionOnWhileItIsUsed) {
  RasterCanvas canvas;
  RecordingCanvas rec(canvas, RecordingCanvas::Mode::present_changes, lookup);
  rec.draw_changes_only(Rect{0, 0, double(kW), double(kH)}, RecordingCanvas::Keeping::while_motion_lasts);
  Scene scene = backdrop_and_ball();
  Thing& ball = scene.things.back();
  const auto shows_the_scene = [&] {
    RasterCanvas whole;
    draw(whole, scene);
    return canvas.shown == whole.pixels();
  };
  for (int frame = 0; frame < 10; ++frame) {
    ball.x += 1;
    draw(rec, scene);
  }
  for (int still = 0; still < 5; ++still) draw(rec, scene);
  EXPECT_EQ(rec.drawn_in_part(), 0) << "no loop yet: every change drawn whole";
  EXPECT_EQ(rec.drawings(), 10) << "and a still screen is not kept either";
  EXPECT_FALSE(canvas.keeps_frame());

  // Lasting motion: each change drawn in part (the first into the kept frame).
  for (int frame = 0; frame < 12; ++frame) {
    ball.x += 1;
    draw(rec, scene);
    rec.expect_lasting_motion();
  }
  EXPECT_EQ(rec.drawn_in_part(), 10);
  EXPECT_TRUE(shows_the_scene());

  // That over, its frame stays kept while it is used: a small change every
  // eighth frame, as a call's bubble bobs, is drawn in part.
  const long loop_parts = rec.drawn_in_part();
  for (int frame = 1; frame <= 2 * RecordingCanvas::kFramesKeptUnused; ++frame) {
    if (frame % 8 == 0) ball.y += 1;
    draw(rec, scene);
  }
  EXPECT_EQ(rec.drawn_in_part(), loop_parts + 2 * RecordingCanvas::kFramesKeptUnused / 8);
  EXPECT_EQ(canvas.let_go, 0);

  // Then still, it is kept for a while. Near the end of it the kept frame
  // goes out of date (the window was exposed) and the next change is held
  // in it, to be shown with the next frame: it is shown before the kept
  // frame is let go.
  for (int frame = 1; frame <= RecordingCanvas::kFramesKeptUnused - 2; ++frame) draw(rec, scene);
  rec.redraw();
  draw(rec, scene);
  ball.x += 1;
  const long in_part = rec.drawn_in_part(), presents = rec.presents();
  draw(rec, scene);
  EXPECT_EQ(rec.presents(), presents) << "held in the kept frame";
  draw(rec, scene);
  EXPECT_EQ(rec.presents(), presents + 1) << "shown with the next frame";
  EXPECT_TRUE(shows_the_scene());
  EXPECT_EQ(canvas.let_go, 0) << "not while it held a frame not shown";
  draw(rec, scene);
  EXPECT_EQ(canvas.let_go, 1);
  EXPECT_TRUE(shows_the_scene());

  // Let go of: the next change is drawn whole, and only a loop keeps again.
  ball.x += 1;
  draw(rec, scene);
  EXPECT_EQ(rec.drawn_in_part(), in_part);
  EXPECT_TRUE(shows_the_scene());
  for (int frame = 0; frame < 20; ++frame) draw(rec, scene);
  EXPECT_EQ(canvas.let_go, 1) << "let go of once";
  EXPECT_FALSE(canvas.keeps_frame());
}

TEST(PartialRedraw, AChangeBeyondTheRoomIsNeitherDrawnNorPresented) {
  for (const bool keeps : {true, false}) {
    SCOPED_TRACE(keeps ? "a canvas that keeps its frame" : "one that keeps none");
    RasterCanvas canvas(keeps);
    RecordingCanvas rec(canvas, RecordingCanvas::Mode::present_changes, lookup);
    if (keeps) {
      rec.draw_changes_only(Rect{0, 0, double(kW), double(kH)});
    } else {
      rec.shows_only(Rect{0, 0, double(kW), double(kH)});
    }
    Scene scene;
    Thing ball;
    ball.x = -60;  // sliding in from beyond the left edge
    ball.y = 30;
    scene.things.push_back(ball);
    draw(rec, scene);
    const long first = rec.presents();
    for (const double x : {-50.0, -40.0, -30.0}) {
      scene.things[0].x = x;
      draw(rec, scene);
    }
    EXPECT_EQ(rec.presents(), first) << "moved only beyond the edge";
    scene.things[0].x = 5;  // now it reaches in
    draw(rec, scene);
    draw(rec, scene);  // (a frame held for the kept one is shown with the next)
    EXPECT_EQ(rec.presents(), first + 1);
    RasterCanvas whole;
    draw(whole, scene);
    EXPECT_EQ(differing_pixels(canvas, whole), 0);
  }
}

}  // namespace
}  // namespace toy

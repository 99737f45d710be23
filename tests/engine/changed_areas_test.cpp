// Where two frames' pictures can differ, from their draw lists: the
// rectangles of the commands that only one of them holds, matched in
// depth order, as the canvas would place them; nothing when both paint
// alike; the whole picture when a changed command cannot be bounded.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/changed_areas.h"
#include "engine/recording_canvas.h"

namespace toy {
namespace {

SpriteInfo sprite_sized(const std::string& name, int w, int h, int xorigin, int yorigin) {
  SpriteInfo s;
  s.name = name;
  s.width = w;
  s.height = h;
  s.xorigin = xorigin;
  s.yorigin = yorigin;
  return s;
}

// 40 x 20 with its origin in the middle; 10 x 10 with its origin at the
// top-left corner.
const SpriteInfo kBar = sprite_sized("bar", 40, 20, 20, 10);
const SpriteInfo kTile = sprite_sized("tile", 10, 10, 0, 0);

// What draws a frame: the background, a bar, a tile and a caption.
struct Frame {
  // The defaults are the frame the cases are compared with. The bar then covers x 80 to 120 and y
  // 90 to 110, since its origin is its middle.
  Color background = kBlack;
  double bar_x = 100, bar_y = 100, bar_scale = 1, bar_angle = 0, bar_alpha = 1;
  double tile_x = 300;
  bool tile_first = false;  // drawn before the bar, not after
  bool second_tile = false;  // one more tile, far away, between the two
  std::string caption = "3 + 4";
  double caption_scale = 1;
  double nan_x = 0;  // added to the tile's place
};

// Records one frame and returns its list by value, so two lists can be compared after their
// recorders are gone. The order of the draws matters, because commands are matched in depth order;
// end_frame must come before last_frame is read.
DrawList list_of(const Frame& f) {
  NullCanvas real;
  RecordingCanvas rec(real, RecordingCanvas::Mode::on_request, {});
  rec.clear(f.background);
  // One scale serves both axes, so -1 flips the bar both ways, and with a centred origin it still
  // covers the same rectangle.
  auto bar = [&] { rec.draw_sprite(kBar, 0, f.bar_x, f.bar_y, f.bar_scale, f.bar_scale, f.bar_angle, f.bar_alpha); };
  // The tile's origin is its top-left corner, so by default it covers x 300 to 310 and y 500 to
  // 510.
  auto tile = [&] { rec.draw_sprite_stretched(kTile, 0, f.tile_x + f.nan_x, 500, 10, 10, 1); };
  if (f.tile_first) tile();
  bar();
  if (f.second_tile) rec.draw_sprite_stretched(kTile, 0, 550, 950, 20, 20, 1);
  if (!f.tile_first) tile();
  // The expected boxes are centred on (300, 50): five letters are 50 wide, giving x 275 to 325 and
  // y 40 to 60.
  rec.draw_text("font_sum", f.caption, 300, 50, f.caption_scale, f.caption_scale);
  rec.end_frame();
  return rec.last_frame();
}

// Texts are 10 units a letter wide and 20 high; "?" cannot be measured.
bool text_size(const DrawCommand& c, double& w, double& h) {
  // Refusing to measure is what drives the case that expects the whole picture to count as
  // changed.
  if (c.text.find('?') != std::string::npos) return false;
  // The size is given before scaling. At caption_scale 2 the case expects 100 by 40, so the scale
  // must be applied by changed_areas.
  w = 10.0 * double(c.text.size());
  h = 20;
  return true;
}

// The small tolerance absorbs rounding in turned corners, such as 30 / sqrt(2). A side that is not
// a number compares false, so such a rectangle is never near another.
bool near(const Rect& a, const Rect& b) {
  const double e = 1e-9;
  return std::fabs(a.left - b.left) < e && std::fabs(a.top - b.top) < e && std::fabs(a.right - b.right) < e &&
         std::fabs(a.bottom - b.bottom) < e;
}

// Keeps the two special answers apart in failure messages: no value means the whole picture, an
// empty list means no change.
std::string shown(const std::optional<std::vector<Rect>>& areas) {
  if (!areas) return "everywhere";
  std::string s;
  for (const Rect& r : *areas)
    s += "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "] ";
  return s.empty() ? "nowhere" : s;
}

TEST(ChangedAreas, AreTheRectanglesOfWhatOnlyOneFrameDraws) {
  const double root2 = std::sqrt(2.0);
  struct Case {
    const char* what;
    std::function<void(Frame&)> change;
    // nullopt: everywhere
    std::optional<std::vector<Rect>> want;
    // Where either of two answers is right: the other.
    std::optional<std::vector<Rect>> or_else = std::nullopt;
  };
  // Each wanted rectangle joins the old place and the new one where they overlap. Moving the bar
  // by 10 joins x 80 to 120 with 90 to 130, giving 80 to 130. After a quarter turn the bar covers
  // x 90 to 110 and y 80 to 120; joined with its old 80 to 120 by 90 to 110, that makes a square
  // of side 40. At an eighth it reaches about 21.2 from its origin, past the old 20, so the old
  // place adds nothing.
  const Case cases[] = {
      {"nothing changed", [](Frame&) {}, std::vector<Rect>{}},
      {"the bar moved a little: one rectangle over both places", [](Frame& f) { f.bar_x = 110; },
       std::vector<Rect>{{80, 90, 130, 110}}},
      {"the bar moved far: two rectangles", [](Frame& f) { f.bar_y = 400; },
       std::vector<Rect>{{80, 90, 120, 110}, {80, 390, 120, 410}}},
      {"the bar grew about its origin", [](Frame& f) { f.bar_scale = 2; }, std::vector<Rect>{{60, 80, 140, 120}}},
      {"the bar mirrored: the same rectangle, so it changed there", [](Frame& f) { f.bar_scale = -1; },
       std::vector<Rect>{{80, 90, 120, 110}}},
      {"the bar turned a quarter: upright about its origin", [](Frame& f) { f.bar_angle = 90; },
       std::vector<Rect>{{80, 80, 120, 120}}},
      {"the bar turned an eighth: the box around the turned corners",
       [](Frame& f) { f.bar_angle = 45; },
       // The turned bar reaches 30 / sqrt(2) from its origin every way.
       std::vector<Rect>{{100 - 30 / root2, 100 - 30 / root2, 100 + 30 / root2, 100 + 30 / root2}}},
      {"the bar only fainter", [](Frame& f) { f.bar_alpha = 0.5; }, std::vector<Rect>{{80, 90, 120, 110}}},
      {"the tile went under the bar: one of the two matched, the other changed",
       [](Frame& f) { f.tile_first = true; }, std::vector<Rect>{{300, 500, 310, 510}},
       std::vector<Rect>{{80, 90, 120, 110}}},
      {"a tile added between the two: its rectangle only", [](Frame& f) { f.second_tile = true; },
       std::vector<Rect>{{550, 950, 570, 970}}},
      {"other words, as wide", [](Frame& f) { f.caption = "3 + 5"; }, std::vector<Rect>{{275, 40, 325, 60}}},
      {"longer words: the longer box", [](Frame& f) { f.caption = "13 + 5"; }, std::vector<Rect>{{270, 40, 330, 60}}},
      {"larger words", [](Frame& f) { f.caption_scale = 2; }, std::vector<Rect>{{250, 30, 350, 70}}},
      {"words that cannot be measured", [](Frame& f) { f.caption = "3 + ?"; }, std::nullopt},
      {"another background colour: a clear paints everywhere", [](Frame& f) { f.background = kWhite; },
       std::nullopt},
      {"a place that is not a number", [](Frame& f) { f.nan_x = std::numeric_limits<double>::quiet_NaN(); },
       std::nullopt},
      {"a place at infinity", [](Frame& f) { f.nan_x = std::numeric_limits<double>::infinity(); }, std::nullopt},
  };
  const DrawList before = list_of(Frame{});
  for (const Case& c : cases) {
    Frame f;
    c.change(f);
    const std::optional<std::vector<Rect>> got = changed_areas(before, list_of(f), text_size);
    // Both must agree on having a value before either is dereferenced; when neither has one, the
    // case has passed and the loop moves on.
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what << ": " << shown(got);
    if (!got) continue;
    // Equal counts plus a partner for each wanted rectangle, in whatever order the areas come
    // back.
    auto matches = [&](const std::vector<Rect>& want) {
      if (got->size() != want.size()) return false;
      for (const Rect& w : want) {
        bool found = false;
        for (const Rect& r : *got) found = found || near(r, w);
        if (!found) return false;
      }
      return true;
    };
    // Swapping bar and tile leaves only one of them matched in depth order. Which one is left over
    // is up to the matching, so either rectangle passes.
    EXPECT_TRUE(matches(*c.want) || (c.or_else && matches(*c.or_else))) << c.what << ": got " << shown(got);
  }
}

TEST(ChangedAreas, ACommandThatPaintsNothingChangesNothing) {
  NullCanvas real;
  RecordingCanvas a(real, RecordingCanvas::Mode::on_request, {}), b(real, RecordingCanvas::Mode::on_request, {});
  // The same clear in both lists matches; a differing one would make the whole picture count as
  // changed.
  for (RecordingCanvas* rec : {&a, &b}) rec->clear(kBlack);
  // These two commands exist only in b, so they are unmatched, yet they must yield an empty list
  // rather than no value.
  b.draw_sprite(kBar, 0, 100, 100, 0, 1, 0, 1);  // no width
  b.fill_rect(50, 50, 50, 90);                    // no width either
  for (RecordingCanvas* rec : {&a, &b}) rec->end_frame();
  const auto got = changed_areas(a.last_frame(), b.last_frame(), text_size);
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->empty()) << shown(got);
}

// Checks joined on bare rectangles, where most caps how many may remain.
TEST(ChangedAreas, AreJoinedIntoAFewThatOverlapNone) {
  struct Case {
    const char* what;
    std::vector<Rect> rects;
    size_t most;
    std::vector<Rect> want;
  };
  // In the chain the third rectangle, x 8 to 32, overlaps both others, so all three become x 0 to
  // 40 even though it comes last. With a cap of 2, the pair with a gap of 2 joins into x 0 to 22
  // and the distant one stays alone. With a cap of 1, the box around the outer two already holds
  // the middle one.
  const Case cases[] = {
      {"apart, as many as allowed", {{0, 0, 10, 10}, {50, 50, 60, 60}}, 4, {{0, 0, 10, 10}, {50, 50, 60, 60}}},
      {"overlapping ones become one", {{0, 0, 10, 10}, {5, 5, 20, 20}}, 4, {{0, 0, 20, 20}}},
      {"a chain joins whole, whatever the order", {{0, 0, 10, 10}, {30, 0, 40, 10}, {8, 0, 32, 10}}, 4,
       {{0, 0, 40, 10}}},
      {"edges that only touch stay apart", {{0, 0, 10, 10}, {10, 0, 20, 10}}, 4, {{0, 0, 10, 10}, {10, 0, 20, 10}}},
      {"too many: the nearest pair joins", {{0, 0, 10, 10}, {12, 0, 22, 10}, {500, 500, 510, 510}}, 2,
       {{0, 0, 22, 10}, {500, 500, 510, 510}}},
      {"a join that swallows a third", {{0, 0, 10, 10}, {90, 90, 100, 100}, {40, 40, 50, 50}}, 1,
       {{0, 0, 100, 100}}},
      {"empty ones are dropped", {{0, 0, 0, 10}, {5, 5, 5, 5}, {1, 1, 2, 2}}, 4, {{1, 1, 2, 2}}},
  };
  for (const Case& c : cases) {
    const std::vector<Rect> got = joined(c.rects, c.most);
    // With the counts equal, finding each wanted rectangle below also rules out extra ones.
    ASSERT_EQ(got.size(), c.want.size()) << c.what << ": " << shown(got);
    for (size_t i = 0; i < got.size(); ++i)
      for (size_t j = i + 1; j < got.size(); ++j) EXPECT_FALSE(overlaps(got[i], got[j])) << c.what;
    for (const Rect& want : c.want) {
      bool found = false;
      for (const Rect& r : got) found = found || near(r, want);
      EXPECT_TRUE(found) << c.what << ": got " << shown(got);
    }
  }
}

// Checks coverage, not exact rectangles, because how the many changes are joined is left open.
TEST(ChangedAreas, LongListsThatDifferThroughoutStillCoverEveryChange) {
  // Past the length where the lists are matched up, every command between
  // the common start and end counts as changed.
  NullCanvas real;
  RecordingCanvas a(real, RecordingCanvas::Mode::on_request, {}), b(real, RecordingCanvas::Mode::on_request, {});
  for (RecordingCanvas* rec : {&a, &b}) rec->clear(kBlack);
  // The first and the last tile fainter, the middle one moved far down.
  for (int i = 0; i < 300; ++i) {
    // The tiles are 1 by 1 and side by side. Since the first and the last differ, the lists share
    // only the clear at the start and nothing at the end, which leaves all 300 tiles in the
    // stretch between.
    a.draw_sprite_stretched(kTile, 0, i, 0, 1, 1, 1);
    b.draw_sprite_stretched(kTile, 0, i, i == 150 ? 900 : 0, 1, 1, i == 0 || i == 299 ? 0.5 : 1);
  }
  for (RecordingCanvas* rec : {&a, &b}) rec->end_frame();
  const auto got = changed_areas(a.last_frame(), b.last_frame(), text_size);
  ASSERT_TRUE(got.has_value());
  // Even with hundreds of changed commands the result must stay within the cap.
  EXPECT_LE(got->size(), kMostChangedAreas);
  // One rectangle alone must hold the whole 1 by 1 tile at (x, y); two that each cover part of it
  // do not count.
  auto covered = [&](double x, double y) {
    for (const Rect& r : *got)
      if (r.left <= x && r.right >= x + 1 && r.top <= y && r.bottom >= y + 1) return true;
    return false;
  };
  // The moved tile is looked for twice, at its old place (150, 0) and its new one (150, 900), as
  // both need repainting.
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {150.0, 0.0}, {150.0, 900.0}, {299.0, 0.0}})
    EXPECT_TRUE(covered(x, y)) << x << "," << y << ": " << shown(got);
}

}  // namespace
}  // namespace toy

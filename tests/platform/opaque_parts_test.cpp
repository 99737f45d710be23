// A decoded picture's opaque parts are measured where it is decoded and
// travel with it into its texture: a picture without alpha is opaque all
// over; one with clear edges, corners or holes is opaque inside its largest
// wholly opaque rectangle and the largest of those wider or taller than
// that, less what filtering blends across their edges, and no part ever
// reaches a pixel that is not opaque.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/opaque_parts.h"

namespace toy {
namespace {

constexpr int kW = 200, kH = 120;
// The parts a texture's user data holds here.
constexpr int kPartsKept = sizeof(uintptr_t) >= 8 ? 2 : 1;

// A picture of kW x kH, opaque where `opaque` says and all but opaque
// elsewhere.
SDL_Surface* picture_where(const std::function<bool(int, int)>& opaque) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < kH; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kW; ++x) row[x] = SDL_MapRGBA(s->format, 90, 120, 30, opaque(x, y) ? 255 : 254);
  }
  return s;
}

struct Case {
  const char* what;
  std::function<bool(int, int)> opaque;
  // The rectangles its parts should be, where that is plain to tell: the
  // largest first.
  std::vector<SDL_Rect> parts;
};

// Within `r` less the filter's margin where clear pixels lie beyond, and
// not much smaller: the measure works in blocks of four pixels and keeps a
// part in 255ths of the size.
void expect_close_inside(const Rect& part, const SDL_Rect& r) {
  const double margin_l = r.x > 0 ? 2 : 0, margin_t = r.y > 0 ? 2 : 0;
  const double margin_r = r.x + r.w < kW ? 2 : 0, margin_b = r.y + r.h < kH ? 2 : 0;
  const double slack_x = 4 + double(kW) / 255, slack_y = 4 + double(kH) / 255;
  EXPECT_GE(part.left, r.x + margin_l);
  EXPECT_GE(part.top, r.y + margin_t);
  EXPECT_LE(part.right, r.x + r.w - margin_r);
  EXPECT_LE(part.bottom, r.y + r.h - margin_b);
  EXPECT_LE(part.left, r.x + margin_l + slack_x);
  EXPECT_LE(part.top, r.y + margin_t + slack_y);
  EXPECT_GE(part.right, r.x + r.w - margin_r - slack_x);
  EXPECT_GE(part.bottom, r.y + r.h - margin_b - slack_y);
}

TEST(OpaqueParts, AreTheLargestOpaqueRectanglesLessTheFilterMarginAndTravelIntoTheTexture) {
  const auto card = [](int x, int y) { return (x >= 20 && x < 180) || (y >= 20 && y < 100); };
  const auto round = [](int x, int y) { return (x - 100) * (x - 100) + (y - 60) * (y - 60) < 55 * 55; };
  const Case cases[] = {
      {"opaque to its edges", [](int, int) { return true; }, {SDL_Rect{0, 0, kW, kH}}},
      {"a clear margin", [](int x, int y) { return x >= 10 && x < 190 && y >= 7 && y < 113; },
       {SDL_Rect{10, 7, 180, 106}}},
      {"clear corners", card, {SDL_Rect{20, 0, 160, kH}, SDL_Rect{0, 20, kW, 80}}},
      {"a hole left of centre", [](int x, int y) { return !(x >= 60 && x < 70 && y >= 50 && y < 60); },
       {SDL_Rect{70, 0, 130, kH}, SDL_Rect{0, 60, kW, 60}}},
      {"a round shape", round, {}},
      {"nothing opaque", [](int, int) { return false; }, {}},
  };
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* picture = picture_where(c.opaque);
    note_opaque_parts(picture);
    SDL_Texture* texture = texture_with_opaque_parts(renderer, picture);
    ASSERT_NE(texture, nullptr);
    // In the picture's own pixels.
    const OpaqueParts parts = opaque_parts_of(texture, kW, kH);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    // Every pixel a part holds, and those the filter blends into its edge
    // (within the picture), is opaque.
    for (int i = 0; i < parts.count; ++i) {
      const Rect& part = parts.rects[size_t(i)];
      int clear = 0;
      for (int y = std::max(0, int(part.top) - 2); y < std::min(kH, int(std::ceil(part.bottom)) + 2); ++y)
        for (int x = std::max(0, int(part.left) - 2); x < std::min(kW, int(std::ceil(part.right)) + 2); ++x)
          clear += !c.opaque(x, y);
      EXPECT_EQ(clear, 0) << "part " << i;
    }
    if (std::string(c.what) == "nothing opaque") {
      EXPECT_EQ(parts.count, 0);
    } else if (c.parts.empty()) {
      // The largest rectangle in a circle is a square of side r * sqrt(2).
      ASSERT_GE(parts.count, 1);
      EXPECT_GT(parts.rects[0].width() * parts.rects[0].height(), 0.8 * 2 * 55 * 55);
    } else {
      ASSERT_EQ(parts.count, std::min<int>(kPartsKept, int(c.parts.size())));
      for (int i = 0; i < parts.count; ++i) expect_close_inside(parts.rects[size_t(i)], c.parts[size_t(i)]);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST(OpaqueParts, APictureWithoutAlphaIsOpaqueAllOverAndOneNotMeasuredHasNone) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, 33, 17, 32, SDL_PIXELFORMAT_RGB888);
  note_opaque_parts(solid);
  SDL_Texture* texture = texture_with_opaque_parts(renderer, solid);
  const OpaqueParts parts = opaque_parts_of(texture, 330, 170);
  ASSERT_EQ(parts.count, 1);
  EXPECT_DOUBLE_EQ(parts.rects[0].left, 0);
  EXPECT_DOUBLE_EQ(parts.rects[0].top, 0);
  EXPECT_DOUBLE_EQ(parts.rects[0].right, 330);
  EXPECT_DOUBLE_EQ(parts.rects[0].bottom, 170);
  SDL_DestroyTexture(texture);
  // A texture made of a picture nobody measured (a placeholder's shapes).
  texture = SDL_CreateTextureFromSurface(renderer, solid);
  EXPECT_EQ(opaque_parts_of(texture, 330, 170).count, 0);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(solid);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace toy

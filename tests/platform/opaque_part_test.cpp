// A decoded picture's opaque part is measured where it is decoded and
// travels with it into its texture: a picture without alpha is opaque all
// over; one with clear edges or holes is opaque only inside its largest
// wholly opaque rectangle, less what filtering blends across that edge, and
// the part never reaches a pixel that is not opaque.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/opaque_part.h"

namespace toy {
namespace {

constexpr int kW = 200, kH = 120;

// A picture of kW x kH with alpha where `opaque` says.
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
  bool any = true;  // whether it has an opaque part at all
  // The largest wholly opaque rectangle, where it is plain to tell.
  std::optional<SDL_Rect> largest;
};

TEST(OpaquePart, IsTheLargestOpaqueRectangleLessTheFilterMarginAndTravelsIntoTheTexture) {
  const auto round = [](int x, int y) { return (x - 100) * (x - 100) + (y - 60) * (y - 60) < 55 * 55; };
  const Case cases[] = {
      {"opaque to its edges", [](int, int) { return true; }, true, SDL_Rect{0, 0, kW, kH}},
      {"a clear margin", [](int x, int y) { return x >= 10 && x < 190 && y >= 7 && y < 113; }, true,
       SDL_Rect{10, 7, 180, 106}},
      {"a hole left of centre", [](int x, int y) { return !(x >= 60 && x < 70 && y >= 50 && y < 60); }, true,
       SDL_Rect{70, 0, 130, kH}},
      {"a round shape", round, true, std::nullopt},
      {"nothing opaque", [](int, int) { return false; }, false, std::nullopt},
  };
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* picture = picture_where(c.opaque);
    note_opaque_part(picture);
    SDL_Texture* texture = texture_with_opaque_part(renderer, picture);
    ASSERT_NE(texture, nullptr);
    // In the picture's own pixels.
    const std::optional<Rect> part = opaque_part_of(texture, kW, kH);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    ASSERT_EQ(part.has_value(), c.any);
    if (!part) continue;
    // Every pixel it holds, and those the filter blends into its edge
    // (within the picture), is opaque.
    int clear = 0;
    for (int y = std::max(0, int(part->top) - 2); y < std::min(kH, int(std::ceil(part->bottom)) + 2); ++y)
      for (int x = std::max(0, int(part->left) - 2); x < std::min(kW, int(std::ceil(part->right)) + 2); ++x)
        clear += !c.opaque(x, y);
    EXPECT_EQ(clear, 0);
    if (!c.largest) {
      // The largest rectangle in a circle is a square of side r * sqrt(2).
      EXPECT_GT(part->width() * part->height(), 0.8 * 2 * 55 * 55);
      continue;
    }
    // Not much smaller than the largest rectangle less the filter's
    // margin: the measure works in blocks of four pixels, and keeps the
    // part in 255ths of the size.
    const SDL_Rect& r = *c.largest;
    const double margin_l = r.x > 0 ? 2 : 0, margin_t = r.y > 0 ? 2 : 0;
    const double margin_r = r.x + r.w < kW ? 2 : 0, margin_b = r.y + r.h < kH ? 2 : 0;
    const double slack_x = 4 + double(kW) / 255, slack_y = 4 + double(kH) / 255;
    EXPECT_LE(part->left, r.x + margin_l + slack_x);
    EXPECT_LE(part->top, r.y + margin_t + slack_y);
    EXPECT_GE(part->right, r.x + r.w - margin_r - slack_x);
    EXPECT_GE(part->bottom, r.y + r.h - margin_b - slack_y);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST(OpaquePart, APictureWithoutAlphaIsOpaqueAllOverAndOneNotMeasuredHasNone) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, 33, 17, 32, SDL_PIXELFORMAT_RGB888);
  note_opaque_part(solid);
  SDL_Texture* texture = texture_with_opaque_part(renderer, solid);
  const std::optional<Rect> part = opaque_part_of(texture, 330, 170);
  ASSERT_TRUE(part);
  EXPECT_DOUBLE_EQ(part->left, 0);
  EXPECT_DOUBLE_EQ(part->top, 0);
  EXPECT_DOUBLE_EQ(part->right, 330);
  EXPECT_DOUBLE_EQ(part->bottom, 170);
  SDL_DestroyTexture(texture);
  // A texture made of a picture nobody measured (a placeholder's shapes).
  texture = SDL_CreateTextureFromSurface(renderer, solid);
  EXPECT_FALSE(opaque_part_of(texture, 330, 170));
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(solid);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace toy

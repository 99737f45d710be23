// A picture drawn unturned at the size it was made (within half a pixel)
// is copied texel for texel; scaled or turned, it is filtered. On OpenGL a
// picture drawn both ways in one frame comes out each way, whichever
// comes first: SDL draws its copies in batches, and each keeps the
// sampling it was drawn with.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/sdl_canvas.h"
#include "support/offscreen_gl.h"

namespace toy {
namespace {

TEST(PictureSampling, TexelForTexelOnlyUnturnedAndWithinHalfAPixelOfItsSize) {
  struct Case {
    const char* what;
    double output_w, output_h, angle;
    bool texel_for_texel;
  };
  // A picture of 864 x 1475 texels.
  const Case cases[] = {
      {"its own size", 864, 1475, 0, true},
      {"less than half a pixel off", 864.4, 1474.56, 0, true},
      {"mirrored", -864, 1475, 0, true},
      {"turned a whole turn", 864, 1475, 360, true},
      {"more than half a pixel wider", 864.6, 1475, 0, false},
      {"a tenth smaller", 777.6, 1327.5, 0, false},
      {"twice the size", 1728, 2950, 0, false},
      {"turned", 864, 1475, 15, false},
      {"upside down", 864, 1475, 180, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SdlCanvas::drawn_texel_for_texel(864, 1475, c.output_w, c.output_h, c.angle), c.texel_for_texel)
        << c.what;
}

// Not under Wine, which has no offscreen driver; nor in the sanitizer
// build: Mesa's EGL and drivers keep allocations past their unloading.
#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)

// An 8 x 8 picture of black and white columns, as a PNG.
std::string striped_png() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 8; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 8; ++x) row[x] = SDL_MapRGBA(s->format, 255 * (x % 2), 255 * (x % 2), 255 * (x % 2), 255);
  }
  std::string png(4096, '\0');
  SDL_RWops* rw = SDL_RWFromMem(png.data(), int(png.size()));
  IMG_SavePNG_RW(s, rw, 0);
  png.resize(size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return png;
}

TEST(PictureSampling, OnOpenGlCopiesTexelForTexelAndFilteredInOneFrameKeepTheirOwnSampling) {
  const testing::OffscreenGl gl("sampling", 120, 40);
  ASSERT_EQ(gl.problem(), "");
  SDL_Renderer* renderer = gl.renderer();
  const AssetCatalog& assets = gl.assets();
  {
    SdlCanvas canvas(renderer, assets, TOYPHONE_ASSETS_DIR, 1);
    Picture stripes;
    stripes.id = 1;
    stripes.png = striped_png();
    // Whether every pixel of the rectangle is black or white.
    const auto sharp = [](const std::vector<uint32_t>& px, int w, int x0, int y0, int size) {
      for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x)
          if ((px[size_t(y * w + x)] & 0xffffff) != 0 && (px[size_t(y * w + x)] & 0xffffff) != 0xffffff)
            return false;
      return true;
    };
    for (const bool copy_first : {true, false}) {
      SCOPED_TRACE(copy_first ? "the copy first" : "the scaled picture first");
      canvas.clear(Color{128, 0, 0});
      // A quarter of a pixel off the pixels: filtered, each would be grey.
      const auto copy = [&] { canvas.draw_picture_stretched(stripes, 10.25, 10.25, 8, 8, 1); };
      const auto scaled = [&] { canvas.draw_picture_stretched(stripes, 60, 10, 12, 12, 1); };
      if (copy_first) {
        copy();
        scaled();
      } else {
        scaled();
        copy();
      }
      std::vector<uint32_t> px;
      int w = 0, h = 0;
      ASSERT_TRUE(canvas.read_pixels(px, w, h));
      EXPECT_TRUE(sharp(px, w, 12, 11, 5)) << "the copy, texel for texel";
      EXPECT_FALSE(sharp(px, w, 62, 12, 8)) << "the scaled picture, filtered";
    }
  }
}

#endif

}  // namespace
}  // namespace toy

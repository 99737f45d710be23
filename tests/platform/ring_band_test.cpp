// A ring picture, one whose visible pixels all lie in a narrow band around
// its middle, is measured where it is decoded and drawn as that band only.
// The band holds every visible pixel and the filter's margin beyond them;
// a picture visible in its middle, one whose band would cover much of it,
// and one that is not square have none. The band's triangles hold the
// whole band, stay within the picture's rectangle, leave its middle out
// and sample it mirrored as it is drawn. On OpenGL a ring drawn so comes
// out as drawn whole, but for steps of one in 255 along the triangles.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/opaque_parts.h"
#include "platform/paths.h"
#include "platform/ring_mesh.h"
#include "platform/sdl_canvas.h"
#include "support/offscreen_gl.h"

namespace toy {
namespace {

// A w x h picture, visible (half opaque) where the distance of a pixel's
// centre from the middle lies in [near, far] or within `dot` of it, and
// wholly clear elsewhere.
SDL_Surface* ring_picture(int w, int h, double near, double far, double dot = 0) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const double d = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0);
      const bool visible = (d >= near && d <= far) || d < dot;
      row[x] = SDL_MapRGBA(s->format, 120, 180, 90, visible ? 128 : 0);
    }
  }
  return s;
}

struct Measured {
  std::optional<RingBand> band;
  int opaque_parts = 0;
};

Measured measure(SDL_Surface* picture) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  note_opaque_parts(picture);
  SDL_Texture* texture = texture_with_opaque_parts(renderer, picture);
  Measured m{ring_band_of(texture), opaque_parts_of(texture, picture->w, picture->h).count};
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  SDL_FreeSurface(picture);
  return m;
}

TEST(RingBand, HoldsEveryVisiblePixelWithTheFiltersMarginAndOnlyRingsHaveOne) {
  // Half the side is 100 pixels: a band's fractions are hundredths of it.
  // The margin is a pixel's half diagonal and the filter's two pixels;
  // the fractions are kept in 180ths, rounded outwards.
  constexpr double kMargin = 2 + 0.7072, kRounding = 100.0 / 180;
  struct Ring {
    const char* what;
    double near, far;
  };
  for (const Ring ring : {Ring{"a thin ring", 80, 96}, Ring{"a ring reaching into the corners", 118, 138}}) {
    SCOPED_TRACE(ring.what);
    const Measured m = measure(ring_picture(200, 200, ring.near, ring.far));
    ASSERT_TRUE(m.band.has_value());
    EXPECT_LE(m.band->inner * 100, ring.near - kMargin + 0.01);
    EXPECT_GE(m.band->inner * 100, ring.near - kMargin - kRounding - 1);
    EXPECT_GE(m.band->outer * 100, ring.far + kMargin - 0.01);
    EXPECT_LE(m.band->outer * 100, ring.far + kMargin + kRounding + 1);
    EXPECT_EQ(m.opaque_parts, 0) << "a band is kept in the parts' place";
  }
  struct NoRing {
    const char* what;
    SDL_Surface* picture;
  };
  for (const NoRing no : {NoRing{"a dot in the middle", ring_picture(200, 200, 80, 96, 3)},
                          NoRing{"a disc", ring_picture(200, 200, 0, 96)},
                          NoRing{"a ring too wide to pay", ring_picture(200, 200, 30, 96)},
                          NoRing{"not square", ring_picture(220, 200, 80, 96)},
                          NoRing{"nothing visible", ring_picture(200, 200, 300, 300)}}) {
    SCOPED_TRACE(no.what);
    EXPECT_FALSE(measure(no.picture).band.has_value());
  }
}

// Whether (x, y) lies in one of the mesh's triangles.
bool covered(const RingMesh& mesh, double x, double y) {
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const RingMesh::Vertex& a = mesh.vertices[size_t(mesh.indices[i])];
    const RingMesh::Vertex& b = mesh.vertices[size_t(mesh.indices[i + 1])];
    const RingMesh::Vertex& c = mesh.vertices[size_t(mesh.indices[i + 2])];
    const auto side = [&](const RingMesh::Vertex& p, const RingMesh::Vertex& q) {
      return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    const double ab = side(a, b), bc = side(b, c), ca = side(c, a);
    if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return true;
  }
  return false;
}

TEST(RingMesh, HoldsTheWholeBandWithinThePictureLeavesItsMiddleOutAndSamplesItMirrored) {
  constexpr double kLeft = 30.5, kTop = 12.25, kW = 160, kH = 120;  // stretched as drawn
  for (const RingBand band : {RingBand{0.8, 0.98}, RingBand{1.15, 1.41}}) {
    for (const int mirror : {0, 1, 2, 3}) {
      SCOPED_TRACE("band " + std::to_string(band.inner) + " mirror " + std::to_string(mirror));
      const bool mx = mirror & 1, my = mirror & 2;
      const RingMesh mesh = ring_mesh(kLeft, kTop, kW, kH, band, mx, my);
      for (const RingMesh::Vertex& v : mesh.vertices) {
        EXPECT_GE(v.x, kLeft - 1e-3);
        EXPECT_LE(v.x, kLeft + kW + 1e-3);
        EXPECT_GE(v.y, kTop - 1e-3);
        EXPECT_LE(v.y, kTop + kH + 1e-3);
        EXPECT_NEAR(v.x, kLeft + (mx ? 1 - v.u : v.u) * kW, 1e-3);
        EXPECT_NEAR(v.y, kTop + (my ? 1 - v.v : v.v) * kH, 1e-3);
      }
      int missed = 0, middle_drawn = 0;
      for (double y = kTop + 0.5; y < kTop + kH; y += 1) {
        for (double x = kLeft + 0.5; x < kLeft + kW; x += 1) {
          // Its distance from the picture's middle, in halves of its side.
          const double r = std::hypot(2 * (x - kLeft) / kW - 1, 2 * (y - kTop) / kH - 1);
          if (r >= band.inner && r <= band.outer) missed += !covered(mesh, x, y);
          // Where the inner circle reaches past the rectangle, the mesh's
          // inner edge is cut along it: a little more is drawn there.
          if (r < std::min(band.inner, 1.0) * 0.99) middle_drawn += covered(mesh, x, y);
        }
      }
      EXPECT_EQ(missed, 0) << "pixels of the band left out";
      EXPECT_EQ(middle_drawn, 0) << "pixels of the clear middle drawn";
    }
  }
}

// Not under Wine, which has no offscreen driver; nor in the sanitizer
// build: Mesa's EGL and drivers keep allocations past their unloading.
#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)

TEST(RingBand, OnOpenGlTheCallsRingDrawnAsItsBandLooksAsDrawnWhole) {
  const testing::OffscreenGl gl("rings", 700, 1100);
  ASSERT_EQ(gl.problem(), "");
  SDL_Renderer* renderer = gl.renderer();
  const AssetCatalog& assets = gl.assets();
  SDL_RenderSetLogicalSize(renderer, 600, 1024);
  {
    SdlCanvas bands(renderer, assets, TOYPHONE_ASSETS_DIR, 2), whole(renderer, assets, TOYPHONE_ASSETS_DIR, 2);
    whole.draw_rings_whole();
    const SpriteInfo& ring = assets.require_sprite("spr_call_ring");
    struct Draw {
      double x, y, xscale, yscale, alpha;
    };
    const Draw draws[] = {{300, 400, 0.7, 0.7, 1}, {300.3, 420.6, 1.05, 1.05, 0.3}, {280, 500, -0.9, 0.6, 0.5}};
    std::vector<uint32_t> shown[2];
    int w = 0, h = 0;
    for (const Draw& d : draws) {
      SCOPED_TRACE("ring at " + std::to_string(d.xscale) + " x " + std::to_string(d.yscale));
      SdlCanvas* canvases[] = {&bands, &whole};
      for (int i = 0; i < 2; ++i) {
        canvases[i]->clear(Color{250, 240, 225});
        canvases[i]->draw_sprite(ring, 0, d.x, d.y, d.xscale, d.yscale, 0, d.alpha);
        ASSERT_TRUE(canvases[i]->read_pixels(shown[i], w, h));
      }
      int differ = 0, most = 0;
      for (size_t p = 0; p < shown[0].size(); ++p) {
        if (shown[0][p] == shown[1][p]) continue;
        ++differ;
        for (int shift : {0, 8, 16, 24})
          most = std::max(most, std::abs(int((shown[0][p] >> shift) & 0xff) - int((shown[1][p] >> shift) & 0xff)));
      }
      EXPECT_LE(most, 1) << differ << " pixels differ";
      EXPECT_LT(differ, int(shown[0].size() / 100));
    }
    EXPECT_EQ(bands.ring_bands_drawn(), 3);
    EXPECT_EQ(whole.ring_bands_drawn(), 0);
  }
}

#endif

}  // namespace
}  // namespace toy

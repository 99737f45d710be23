#include "platform/opaque_part.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace toy {

namespace {

// Pixels of the picture, each way, that are tested as one: only blocks
// wholly opaque count, which keeps the measure cheap and the answer on the
// safe side.
constexpr int kBlock = 4;
// Pixels a linearly filtered picture blends across an edge: what lies this
// near a clear pixel may come out less than opaque.
constexpr int kFilterReach = 2;

struct Span {
  int x = 0, y = 0, w = 0, h = 0;  // in pixels
};

// The largest rectangle of blocks that are wholly opaque, by the histogram
// of opaque blocks above each block of a band, a band at a time.
Span largest_opaque_rect(SDL_Surface* s) {
  const int bands_x = (s->w + kBlock - 1) / kBlock, bands_y = (s->h + kBlock - 1) / kBlock;
  const Uint32 amask = s->format->Amask;
  std::vector<int> height(size_t(bands_x) + 1, 0);  // a sentinel of 0 at the end
  std::vector<char> solid(static_cast<size_t>(bands_x));
  std::vector<int> stack;
  long best = 0;
  Span found;
  for (int by = 0; by < bands_y; ++by) {
    std::fill(solid.begin(), solid.end(), 1);
    for (int y = by * kBlock; y < std::min(s->h, (by + 1) * kBlock); ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch);
      for (int x = 0; x < s->w; ++x)
        if ((row[x] & amask) != amask) solid[size_t(x / kBlock)] = 0;
    }
    for (int bx = 0; bx < bands_x; ++bx) height[size_t(bx)] = solid[size_t(bx)] ? height[size_t(bx)] + 1 : 0;
    stack.clear();
    for (int bx = 0; bx <= bands_x; ++bx) {
      while (!stack.empty() && height[size_t(stack.back())] >= height[size_t(bx)]) {
        const int h = height[size_t(stack.back())];
        stack.pop_back();
        const int from = stack.empty() ? 0 : stack.back() + 1;
        const long area = long(h) * (bx - from);
        if (area > best) {
          best = area;
          found = Span{from * kBlock, (by - h + 1) * kBlock, (bx - from) * kBlock, h * kBlock};
        }
      }
      stack.push_back(bx);
    }
  }
  // The last blocks of a row or column may be narrower than the rest.
  found.w = std::min(found.w, s->w - found.x);
  found.h = std::min(found.h, s->h - found.y);
  return found;
}

// Four fractions in 255ths, packed into what fits any pointer; 0 is none
// (a part has its right edge beyond its left, so never packs to 0).
uintptr_t packed(const Span& part, int w, int h) {
  if (part.w <= 0 || part.h <= 0) return 0;
  const auto up = [](int v, int size) { return uintptr_t((v * 255 + size - 1) / size); };
  const auto down = [](int v, int size) { return uintptr_t(v * 255 / size); };
  const uintptr_t l = up(part.x, w), t = up(part.y, h), r = down(part.x + part.w, w), b = down(part.y + part.h, h);
  if (r <= l || b <= t) return 0;
  return l | t << 8 | r << 16 | b << 24;
}

}  // namespace

void note_opaque_part(SDL_Surface* picture) {
  if (!picture) return;
  picture->userdata = nullptr;
  if (picture->w <= 0 || picture->h <= 0) return;
  if (!picture->format->Amask) {
    // Drawn whole, even at its edges (the renderer repeats the edge pixels
    // when filtering).
    picture->userdata = reinterpret_cast<void*>(packed(Span{0, 0, picture->w, picture->h}, picture->w, picture->h));
    return;
  }
  if (picture->format->BytesPerPixel != 4 || SDL_LockSurface(picture) != 0) return;
  Span part = largest_opaque_rect(picture);
  SDL_UnlockSurface(picture);
  // The renderer blends the clear pixels beyond a part into its edge; at
  // the picture's own edges nothing lies beyond.
  const auto inset = [](int& from, int& length, int size) {
    const int end = from + length;
    if (from > 0) from += kFilterReach;
    length = (end < size ? end - kFilterReach : end) - from;
  };
  inset(part.x, part.w, picture->w);
  inset(part.y, part.h, picture->h);
  picture->userdata = reinterpret_cast<void*>(packed(part, picture->w, picture->h));
}

SDL_Texture* texture_with_opaque_part(SDL_Renderer* renderer, SDL_Surface* picture) {
  if (!picture) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
  if (texture) SDL_SetTextureUserData(texture, picture->userdata);
  return texture;
}

std::optional<Rect> opaque_part_of(SDL_Texture* texture, double width, double height) {
  if (!texture) return std::nullopt;
  const auto part = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
  if (!part) return std::nullopt;
  const auto at = [part](int shift) { return double((part >> shift) & 0xff) / 255.0; };
  return Rect{at(0) * width, at(8) * height, at(16) * width, at(24) * height};
}

}  // namespace toy

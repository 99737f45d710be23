#include "platform/opaque_parts.h"

#include <algorithm>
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
// How many parts fit the user data's pointer, 32 bits each.
constexpr int kPartsKept = sizeof(uintptr_t) >= 8 ? 2 : 1;

struct Span {
  int x = 0, y = 0, w = 0, h = 0;
  long area() const { return long(w) * h; }
};

// Which blocks of the picture are wholly opaque, row after row.
struct Blocks {
  int columns = 0, rows = 0;
  std::vector<char> solid;
};

Blocks opaque_blocks(SDL_Surface* s) {
  Blocks b;
  b.columns = (s->w + kBlock - 1) / kBlock;
  b.rows = (s->h + kBlock - 1) / kBlock;
  b.solid.assign(size_t(b.columns) * size_t(b.rows), 1);
  const Uint32 amask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch);
    char* blocks = &b.solid[size_t(y / kBlock) * size_t(b.columns)];
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & amask) != amask) blocks[x / kBlock] = 0;
  }
  return b;
}

// Hands `found` every rectangle of solid blocks that cannot grow sideways
// or upwards (in blocks), by the histogram of solid blocks above each
// block of a row, a row at a time: the largest of any kind is among them.
template <class Found>
void each_maximal_rect(const Blocks& b, Found found) {
  std::vector<int> height(size_t(b.columns) + 1, 0);  // a sentinel of 0 at the end
  std::vector<int> stack;
  for (int by = 0; by < b.rows; ++by) {
    for (int bx = 0; bx < b.columns; ++bx)
      height[size_t(bx)] = b.solid[size_t(by) * size_t(b.columns) + size_t(bx)] ? height[size_t(bx)] + 1 : 0;
    stack.clear();
    for (int bx = 0; bx <= b.columns; ++bx) {
      while (!stack.empty() && height[size_t(stack.back())] >= height[size_t(bx)]) {
        const int h = height[size_t(stack.back())];
        stack.pop_back();
        const int from = stack.empty() ? 0 : stack.back() + 1;
        if (h > 0) found(Span{from, by - h + 1, bx - from, h});
      }
      stack.push_back(bx);
    }
  }
}

// In pixels, less the filter's margin where clear pixels lie beyond (at
// the picture's own edges nothing does).
Span in_pixels(Span blocks, int w, int h) {
  Span p{blocks.x * kBlock, blocks.y * kBlock, blocks.w * kBlock, blocks.h * kBlock};
  // The last blocks of a row or column may be narrower than the rest.
  p.w = std::min(p.w, w - p.x);
  p.h = std::min(p.h, h - p.y);
  const auto inset = [](int& from, int& length, int size) {
    const int end = from + length;
    if (from > 0) from += kFilterReach;
    length = (end < size ? end - kFilterReach : end) - from;
  };
  inset(p.x, p.w, w);
  inset(p.y, p.h, h);
  return p;
}

// Four fractions in 255ths; 0 is none (a part's right edge lies beyond its
// left, so a part never packs to 0).
uint32_t packed(const Span& part, int w, int h) {
  if (part.w <= 0 || part.h <= 0) return 0;
  const auto up = [](int v, int size) { return uint32_t((v * 255 + size - 1) / size); };
  const auto down = [](int v, int size) { return uint32_t(v * 255 / size); };
  const uint32_t l = up(part.x, w), t = up(part.y, h), r = down(part.x + part.w, w), b = down(part.y + part.h, h);
  if (r <= l || b <= t) return 0;
  return l | t << 8 | r << 16 | b << 24;
}

void note(SDL_Surface* picture, const uint32_t (&parts)[2]) {
  uintptr_t data = parts[0];
  if constexpr (kPartsKept > 1) data |= uintptr_t(uint64_t(parts[1]) << 32);
  picture->userdata = reinterpret_cast<void*>(data);
}

}  // namespace

void note_opaque_parts(SDL_Surface* picture) {
  if (!picture) return;
  picture->userdata = nullptr;
  if (picture->w <= 0 || picture->h <= 0) return;
  if (!picture->format->Amask) {
    // Drawn whole, to its very edges: the renderer repeats the edge pixels
    // when filtering.
    note(picture, {packed(Span{0, 0, picture->w, picture->h}, picture->w, picture->h), 0});
    return;
  }
  if (picture->format->BytesPerPixel != 4 || SDL_LockSurface(picture) != 0) return;
  const Blocks blocks = opaque_blocks(picture);
  SDL_UnlockSurface(picture);
  Span largest;
  each_maximal_rect(blocks, [&](const Span& r) {
    if (r.area() > largest.area()) largest = r;
  });
  // A card with rounded corners: the largest part stops short of either
  // its sides or its top and bottom, and the other part reaches them.
  Span other;
  each_maximal_rect(blocks, [&](const Span& r) {
    if ((r.w > largest.w || r.h > largest.h) && r.area() > other.area()) other = r;
  });
  note(picture, {packed(in_pixels(largest, picture->w, picture->h), picture->w, picture->h),
                 packed(in_pixels(other, picture->w, picture->h), picture->w, picture->h)});
}

SDL_Texture* texture_with_opaque_parts(SDL_Renderer* renderer, SDL_Surface* picture) {
  if (!picture) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
  if (texture) SDL_SetTextureUserData(texture, picture->userdata);
  return texture;
}

OpaqueParts opaque_parts_of(SDL_Texture* texture, double width, double height) {
  OpaqueParts parts;
  if (!texture) return parts;
  const auto data = uint64_t(reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture)));
  for (int i = 0; i < kPartsKept; ++i) {
    const auto part = uint32_t(data >> (32 * i));
    if (!part) continue;
    const auto at = [part](int shift) { return double((part >> shift) & 0xff) / 255.0; };
    parts.add(Rect{at(0) * width, at(8) * height, at(16) * width, at(24) * height});
  }
  return parts;
}

}  // namespace toy

#include "platform/opaque_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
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
// A ring's band is kept in the first part's place: its first two bytes,
// which for a part are its left and top edges, both at the far edge
// (where no part starts), then the band's inner and outer radius in
// these units of half the picture's side, rounded outwards.
constexpr uint32_t kBandMark = 0xffff;
constexpr double kBandUnits = 180;  // 255 of them reach just past a corner
// A ring is drawn as its band where that covers at most this much of the
// picture: below it the triangles save more than they cost.
constexpr double kBandShare = 0.5;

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

// The band around the middle of a square picture that holds every pixel
// not wholly clear, widened by a pixel's half diagonal and the filter's
// reach, packed as the user data keeps it; 0 where the picture is no
// ring (not square, visible in its middle, or a band too wide to pay).
uint32_t packed_band(SDL_Surface* s) {
  if (s->w != s->h || s->w < 16) return 0;
  const Uint32 amask = s->format->Amask;
  const double middle = s->w / 2.0;
  double nearest = 2 * middle * middle + 1, farthest = -1;  // squared
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch);
    const double dy = y + 0.5 - middle;
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & amask) == 0) continue;
      const double dx = x + 0.5 - middle, d = dx * dx + dy * dy;
      nearest = std::min(nearest, d);
      farthest = std::max(farthest, d);
    }
  }
  if (farthest < 0) return 0;  // nothing to draw: no band either
  const double widen = std::sqrt(0.5) + kFilterReach;
  const double inner = std::max(0.0, std::sqrt(nearest) - widen) / middle;
  const double outer = (std::sqrt(farthest) + widen) / middle;
  // In the picture's square, the band's share of it.
  const double share = std::numbers::pi * (std::min(outer, 1.0) * std::min(outer, 1.0) - inner * inner) / 4;
  if (share > kBandShare) return 0;
  const auto inner_units = uint32_t(std::floor(inner * kBandUnits));
  const auto outer_units = uint32_t(std::ceil(outer * kBandUnits));
  if (inner_units == 0 || outer_units > 255) return 0;
  return kBandMark | inner_units << 16 | outer_units << 24;
}

bool holds_band(uint32_t part) { return (part & 0xffff) == kBandMark; }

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
  if (const uint32_t band = packed_band(picture)) {
    SDL_UnlockSurface(picture);
    note(picture, {band, 0});
    return;
  }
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
    if (!part || holds_band(part)) continue;
    const auto at = [part](int shift) { return double((part >> shift) & 0xff) / 255.0; };
    parts.add(Rect{at(0) * width, at(8) * height, at(16) * width, at(24) * height});
  }
  return parts;
}

std::optional<RingBand> ring_band_of(SDL_Texture* texture) {
  if (!texture) return std::nullopt;
  const auto part = uint32_t(reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture)));
  if (!holds_band(part)) return std::nullopt;
  return RingBand{double((part >> 16) & 0xff) / kBandUnits, double(part >> 24) / kBandUnits};
}

}  // namespace toy

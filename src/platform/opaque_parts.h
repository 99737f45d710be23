#pragma once
// The fully opaque parts of a decoded picture, measured once where it is
// decoded (off the frame, on the decoder's thread) and carried with the
// picture into its texture, so that the canvas can tell what a picture
// paints over (Canvas::opaque_parts) without reading any pixels back.
//
// The parts are kept in the surface's and then the texture's own user
// data, each as four fractions of the picture's size in 255ths, rounded
// inwards: they then live exactly as long as the picture, whatever lets go
// of it. A pointer of 64 bits holds two parts, the browser's of 32 one.
//
// A square picture whose visible pixels all lie in a narrow band around
// its middle (a ring) has no opaque part worth the name: its user data
// holds that band instead, for the canvas to draw only the band.
#include <SDL.h>

#include <optional>

#include "engine/canvas.h"
#include "platform/ring_mesh.h"

namespace toy {

// Measures `picture`'s largest wholly opaque rectangle and the largest of
// those wider or taller than it, each less a margin the renderer's
// filtering may blend with what lies beyond, and notes them on the
// surface. A picture without an alpha channel is opaque all over. A
// square one whose visible pixels cover less than half of it, all in a
// band around its middle, notes that band instead, widened by the same
// margin.
void note_opaque_parts(SDL_Surface* picture);

// A texture made of `picture` (nullptr if it cannot be made), which
// carries the parts noted on it.
SDL_Texture* texture_with_opaque_parts(SDL_Renderer* renderer, SDL_Surface* picture);

// The parts noted on the texture, in units of a picture `width` x `height`
// drawn from it; none when none were noted.
OpaqueParts opaque_parts_of(SDL_Texture* texture, double width, double height);

// The band noted on the texture, where its picture is a ring.
std::optional<RingBand> ring_band_of(SDL_Texture* texture);

}  // namespace toy

#pragma once
// The fully opaque part of a decoded picture, measured once where it is
// decoded (off the frame, on the decoder's thread) and carried with the
// picture into its texture, so that the canvas can tell what a picture
// paints over (Canvas::opaque_part) without reading any pixels back.
//
// The part is kept in the surface's and then the texture's own user data,
// as four fractions of the picture's size in 255ths, rounded inwards: it
// then lives exactly as long as the picture, whatever lets go of it, and
// fits a pointer of 32 bits (the browser's) as well as one of 64.
#include <SDL.h>

#include <optional>

#include "engine/geometry.h"

namespace toy {

// Measures `picture`'s largest wholly opaque rectangle, less a margin the
// renderer's filtering may blend with what lies beyond it, and notes it on
// the surface. A picture without an alpha channel is opaque all over.
void note_opaque_part(SDL_Surface* picture);

// A texture made of `picture` (nullptr if it cannot be made), which
// carries the part noted on it.
SDL_Texture* texture_with_opaque_part(SDL_Renderer* renderer, SDL_Surface* picture);

// The part noted on the texture, in units of a picture `width` x `height`
// drawn from it; nullopt when none was noted.
std::optional<Rect> opaque_part_of(SDL_Texture* texture, double width, double height);

}  // namespace toy

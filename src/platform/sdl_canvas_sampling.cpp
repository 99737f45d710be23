// How the canvas's pictures are sampled: texel for texel where a picture is
// drawn unturned at the size it was made, filtered where it is scaled or
// turned. Pictures are made as large as the window shows them, so most of
// a frame is drawn texel for texel: as sharp as filtered, and on Mesa's
// software renderer a fifth cheaper (the 2x main screen presented in a
// median 16 ms against 20-21 ms, filtered).
#include <cmath>

#include "platform/sdl_canvas.h"

namespace toy {

namespace {

// How far from its own size, in output pixels, a picture may be drawn and
// still be copied texel for texel: within half a pixel no texel is lost or
// doubled that filtering would keep.
constexpr double kTexelSlack = 0.5;

}  // namespace

bool SdlCanvas::drawn_texel_for_texel(int texture_w, int texture_h, double output_w, double output_h,
                                      double angle) {
  if (std::fmod(angle, 360.0) != 0) return false;
  return std::abs(std::abs(output_w) - texture_w) <= kTexelSlack &&
         std::abs(std::abs(output_h) - texture_h) <= kTexelSlack;
}

void SdlCanvas::sample_for(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dst, double angle) {
  int w = 0, h = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return;
  float xscale = 1, yscale = 1;
  SDL_RenderGetScale(renderer, &xscale, &yscale);
  const SDL_ScaleMode wanted = drawn_texel_for_texel(w, h, dst.w * xscale, dst.h * yscale, angle)
                                   ? SDL_ScaleModeNearest
                                   : SDL_ScaleModeLinear;
  SDL_ScaleMode now = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(texture, &now) != 0 || now == wanted) return;
  // SDL sets a texture's sampling at once but draws its copies in batches:
  // the copies asked for already are drawn first, with the sampling they
  // were asked with.
  SDL_RenderFlush(renderer);
  SDL_SetTextureScaleMode(texture, wanted);
}

}  // namespace toy

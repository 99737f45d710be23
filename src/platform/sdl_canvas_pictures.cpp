// The canvas's run-time pictures: PNG files the game loaded from its data
// folder, and captures of the screen.
#include <SDL_image.h>

#include <algorithm>

#include "platform/sdl_canvas.h"

namespace toy {

SDL_Texture* SdlCanvas::picture_texture(const Picture& picture) {
  auto it = pictures_.find(picture.id);
  if (it != pictures_.end()) return it->second;
  SDL_Texture* tex = nullptr;
  if (picture.pixels.valid()) {
    // Decoded already, away from the frame: only the upload is left.
    if (const std::shared_ptr<const Pixels> px = picture.pixels.get()) {
      tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px->width, px->height);
      if (tex && SDL_UpdateTexture(tex, nullptr, px->rgba.data(), px->width * 4) == 0) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      } else if (tex) {
        SDL_DestroyTexture(tex);
        tex = nullptr;
      }
    }
  } else if (!picture.capture && !picture.png.empty()) {
    // A picture that does not decode is remembered as missing: it is not
    // tried again every frame.
    SDL_RWops* rw = SDL_RWFromConstMem(picture.png.data(), static_cast<int>(picture.png.size()));
    if (rw) tex = IMG_LoadTexture_RW(renderer_, rw, 1);
  }
  pictures_[picture.id] = tex;
  return tex;
}

void SdlCanvas::draw_picture_stretched(const Picture& picture, double x, double y, double w, double h,
                                       double alpha) {
  SDL_Texture* tex = picture_texture(picture);
  if (!tex) return;
  SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
  SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255));
  sample_for(renderer_, tex, dst, 0);
  SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

void SdlCanvas::capture_screen(const Picture& picture) {
  forget_picture(picture.id);
  // The room as the screen shows it: the kept frame's, where there is one,
  // and in a letterboxed window the room's part of it only, so that the
  // picture drawn over the room fits it.
  const bool from_frame = keep_ && frame_ && kept_ && !drawing_to_frame_;
  if (from_frame) draw_to_frame();
  const SDL_Rect room = letterbox().viewport;
  SDL_Texture* tex = nullptr;
  if (room.w > 0 && room.h > 0) {
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, room.w, room.h, 32, SDL_PIXELFORMAT_ARGB8888)) {
      if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0)
        tex = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
    }
  }
  if (from_frame) draw_to_window();
  pictures_[picture.id] = tex;
}

void SdlCanvas::forget_picture(int id) {
  auto it = pictures_.find(id);
  if (it == pictures_.end()) return;
  if (it->second) SDL_DestroyTexture(it->second);
  pictures_.erase(it);
}

}  // namespace toy

// The canvas's kept frame: a window's frames drawn into a texture of the
// output's size, again only where they changed, and copied to the window to
// be shown.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl_canvas.h"

namespace toy {

namespace {

// Output pixels an area grows by on every side, past rounding it out to
// whole pixels: against the renderer's rounding of where a picture's
// edge falls.
constexpr int kAreaMargin = 2;

}  // namespace

bool SdlCanvas::keep_frames() {
#if defined(__EMSCRIPTEN__)
  // In the page the changes drawn into the kept frame never reached the
  // screen (the book's animals stayed away as they slid in), so the page
  // draws every changed frame whole, straight to the canvas.
  return false;
#endif
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return false;
  if ((info.flags & SDL_RENDERER_SOFTWARE) || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
  keep_ = true;
  return true;
}

SdlCanvas::Letterbox SdlCanvas::letterbox() const {
  // SDL keeps the viewport in output pixels and hands it out divided by the
  // scale: at scale 1 it comes back as it is.
  Letterbox box;
  SDL_RenderGetScale(renderer_, &box.xscale, &box.yscale);
  SDL_RenderSetScale(renderer_, 1, 1);
  SDL_RenderGetViewport(renderer_, &box.viewport);
  SDL_RenderSetScale(renderer_, box.xscale, box.yscale);
  return box;
}

void SdlCanvas::draw_to_frame() {
  // SDL shows the room letterboxed in the window through a logical size,
  // which it sets aside while a texture is the target: the same viewport
  // and scale are set on the texture by hand.
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderSetViewport(renderer_, &box_.viewport);
  SDL_RenderSetScale(renderer_, box_.xscale, box_.yscale);
  drawing_to_frame_ = true;
}

void SdlCanvas::draw_to_window() {
  if (!drawing_to_frame_) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  drawing_to_frame_ = false;
}

void SdlCanvas::begin_drawing(bool to_keep) {
  draw_to_window();
  if (!keep_) return;
  if (!to_keep) {
    kept_ = false;  // the frame goes straight to the window
    return;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const Letterbox box = letterbox();
  if (!frame_ || w != frame_w_ || h != frame_h_) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = w > 0 && h > 0 ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
                            : nullptr;
    frame_w_ = w;
    frame_h_ = h;
    kept_ = false;
    if (!frame_) {
      // Drawn straight to the window, whole, from now on.
      SDL_Log("toyphone: no texture to keep the frame in (%s)", SDL_GetError());
      keep_ = false;
      return;
    }
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
  } else if (!(box == box_)) {
    kept_ = false;
  }
  box_ = box;
  draw_to_frame();
}

void SdlCanvas::let_go_of_kept_frame() {
  draw_to_window();
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  frame_w_ = frame_h_ = 0;
  kept_ = false;
}

void SdlCanvas::end_drawing() {
  if (!drawing_to_frame_) return;
  draw_to_window();
  // What it holds now is a whole frame, the next may be drawn in part.
  kept_ = true;
}

void SdlCanvas::finish_drawing() {
  if (!keep_ || !frame_ || !kept_ || drawing_to_frame_) return;
  // Mesa's renderers draw what they were given only once its picture is
  // used: reading a pixel back makes the kept frame be drawn now.
  SDL_SetRenderTarget(renderer_, frame_);
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
  SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlCanvas::end_frame() {
  if (keep_ && frame_ && kept_ && !drawing_to_frame_) {
    // Copied pixel for pixel over the whole output, letterbox and all.
    const Letterbox box = letterbox();
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderSetViewport(renderer_, &box.viewport);
    SDL_RenderSetScale(renderer_, box.xscale, box.yscale);
  }
  SDL_RenderPresent(renderer_);
}

SDL_Rect SdlCanvas::area_pixels(const Rect& area, const Letterbox& box) {
  const int left = std::max(0, int(std::floor(area.left * box.xscale)) - kAreaMargin);
  const int top = std::max(0, int(std::floor(area.top * box.yscale)) - kAreaMargin);
  const int right = std::min(box.viewport.w, int(std::ceil(area.right * box.xscale)) + kAreaMargin);
  const int bottom = std::min(box.viewport.h, int(std::ceil(area.bottom * box.yscale)) + kAreaMargin);
  return SDL_Rect{left, top, right - left, bottom - top};
}

void SdlCanvas::clip_to(const SDL_Rect* pixels, const Letterbox& box) {
  // SDL takes the clip rectangle in the scale's units: at scale 1, pixels.
  SDL_RenderSetScale(renderer_, 1, 1);
  SDL_RenderSetClipRect(renderer_, pixels);
  SDL_RenderSetScale(renderer_, box.xscale, box.yscale);
}

std::optional<Rect> SdlCanvas::begin_area(const Rect& area) {
  if (!drawing_to_frame_ || !kept_) return std::nullopt;
  const SDL_Rect clip = area_pixels(area, box_);
  if (clip.w <= 0 || clip.h <= 0) return std::nullopt;
  clip_to(&clip, box_);
  area_ = clip;
  const double sx = box_.xscale, sy = box_.yscale;
  return Rect{clip.x / sx, clip.y / sy, (clip.x + clip.w) / sx, (clip.y + clip.h) / sy};
}

void SdlCanvas::end_area() {
  if (!area_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  area_.reset();
}

bool SdlCanvas::begin_clip(const Rect& area) {
  // Only where clipping changes no sampling (see keep_frames()).
  if (!keep_) return false;
  const Letterbox box = letterbox();
  SDL_Rect clip = area_pixels(area, box);
  if (area_ && !SDL_IntersectRect(&clip, &*area_, &clip)) return false;
  // (SDL takes an empty clip rectangle for none at all.)
  if (clip.w <= 0 || clip.h <= 0) return false;
  clip_to(&clip, box);
  clipped_ = true;
  return true;
}

void SdlCanvas::end_clip() {
  if (!clipped_) return;
  clipped_ = false;
  if (area_) {
    clip_to(&*area_, letterbox());
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

bool SdlCanvas::text_size(const std::string& font_name, const std::string& text, double& w, double& h) {
  int tw = 0, th = 0;
  // No texture: the text draws nothing.
  if (!text_texture(font_name, text, color(), tw, th)) tw = th = 0;
  w = tw / double(kTextScale);
  h = th / double(kTextScale);
  return true;
}

bool SdlCanvas::read_pixels(std::vector<uint32_t>& pixels, int& w, int& h) {
  const bool from_frame = keep_ && frame_ && kept_ && !drawing_to_frame_;
  if (from_frame) draw_to_frame();
  bool ok = SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0;
  if (ok) {
    pixels.assign(size_t(w) * size_t(h), 0);
    // The whole output, letterbox and all: at scale 1 with no viewport.
    const Letterbox box = letterbox();
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
    ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    SDL_RenderSetViewport(renderer_, &box.viewport);
    SDL_RenderSetScale(renderer_, box.xscale, box.yscale);
  }
  if (from_frame) draw_to_window();
  return ok;
}

}  // namespace toy

/*
 * Draws a canvas into memory and hands back what was drawn as PNG bytes, with no window. The
 * opening function builds a surface, a software renderer over it and a canvas over that, and gives
 * out the object only when all three stand. The caller then draws through the canvas and asks for
 * the PNG, which is read back from the renderer and encoded through a stream that appends to a
 * string.
 */
#include "platform/sdl_headless_pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl_canvas.h"

namespace toy {

namespace {

// An SDL stream that keeps what is written to it in a string.
SDL_RWops* string_writer(std::string& out) {
  // The stream keeps only the address of out, so the string has to outlive it.
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size()); };
  rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
    const auto size = static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
    // Only the end can be reached: the PNG writer writes straight through.
    if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) return size;
    // After 100 bytes, asking for the current place or seeking to 100 both give 100, while seeking
    // back to 0 fails.
    if (whence == RW_SEEK_SET && offset == size) return size;
    return SDL_SetError("cannot seek in a PNG being made");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t num) -> size_t {
    static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * num);
    return num;
  };
  rw->close = [](SDL_RWops* c) -> int {
    // The stream itself was allocated by SDL_AllocRW and is given back here; the string belongs to
    // the caller and stays.
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}

// An offscreen software renderer.
class SdlHeadlessPictures : public HeadlessPictures {
 public:
  bool open(const AssetCatalog& assets, const std::string& dir, int w, int h, const std::optional<std::string>& language) {
    IMG_Init(IMG_INIT_PNG);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return false;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return false;
    canvas_ = std::make_unique<SdlCanvas>(renderer_, assets, dir);
    canvas_->set_language(language.value_or("en"));
    return true;
  }
  ~SdlHeadlessPictures() override {
    // Taken down in reverse order of making: the canvas uses the renderer, and the renderer draws
    // into the surface. Left to its unique_ptr, the canvas would go after both.
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    IMG_Quit();
  }

  Canvas& canvas() override { return *canvas_; }

  std::string png() override {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return {};
    std::string png;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (ok) {
      SDL_RWops* rw = string_writer(png);
      // The 1 has the writer close the stream, which frees it. A failed write may leave part of a
      // PNG in the string, so ok decides whether it is returned.
      ok = rw && IMG_SavePNG_RW(s, rw, 1) == 0;
    }
    SDL_FreeSurface(s);
    return ok ? png : std::string();
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace

std::unique_ptr<HeadlessPictures> open_sdl_headless_pictures(const AssetCatalog& assets, const std::string& assets_dir,
                                                            int width, int height,
                                                            const std::optional<std::string>& language,
                                                            std::string& problem) {
  auto pictures = std::make_unique<SdlHeadlessPictures>();
  if (pictures->open(assets, assets_dir, width, height, language)) return pictures;
  // Read before the half-opened object is destroyed on return, since its clean-up calls SDL too.
  problem = SDL_GetError();
  return nullptr;
}

}  // namespace toy

#include "platform/sdl_picture_decoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace toy {

namespace {

struct Job {
  std::string png;
  int width = 0;
  int height = 0;
  std::promise<std::shared_ptr<const Pixels>> done;
};

}  // namespace

std::shared_ptr<const Pixels> decode_png_whole(const std::string& png, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  if (!rw) return nullptr;
  // As a PNG only: whatever else the bytes might hold is no campaign picture.
  SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
  SDL_RWclose(rw);
  if (!decoded) return nullptr;
  std::shared_ptr<Pixels> out;
  if (decoded->w == width && decoded->h == height) {
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0)) {
      out = std::make_shared<Pixels>();
      out->width = width;
      out->height = height;
      out->rgba.resize(static_cast<size_t>(width) * height * 4);
      const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
      for (int y = 0; y < height; ++y)
        std::memcpy(out->rgba.data() + static_cast<size_t>(y) * width * 4, rows + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(width) * 4);
      SDL_FreeSurface(rgba);
    }
  }
  SDL_FreeSurface(decoded);
  return out;
}

PendingPixels SdlPictureDecoding::decode(std::string png, int width, int height) const {
  auto* job = new Job{std::move(png), width, height, {}};
  PendingPixels pending = job->done.get_future().share();
  // An SDL thread, not a std::thread: SDL frees the per-thread state a
  // failed decode leaves (its error text) only for threads of its own.
  SDL_Thread* thread = SDL_CreateThread(
      [](void* data) {
        auto* j = static_cast<Job*>(data);
        j->done.set_value(decode_png_whole(j->png, j->width, j->height));
        delete j;
        return 0;
      },
      "toyphone-campaign-picture", job);
  if (thread) {
    SDL_DetachThread(thread);
  } else {
    job->done.set_value(decode_png_whole(job->png, width, height));
    delete job;
  }
  return pending;
}

}  // namespace toy

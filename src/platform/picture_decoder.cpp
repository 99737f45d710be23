#include "platform/picture_decoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace toy {

namespace {

// `picture` scaled by `factor` (below 1) with bilinear filtering, as the
// renderer would filter it when drawing it that much smaller; the picture
// itself when it cannot be scaled. Frees what it replaces.
SDL_Surface* shrunk(SDL_Surface* picture, double factor) {
  if (!picture || !(factor < 1.0)) return picture;
  const int w = std::max(1, static_cast<int>(std::lround(picture->w * factor)));
  const int h = std::max(1, static_cast<int>(std::lround(picture->h * factor)));
  SDL_Surface* source = picture;
  if (picture->format->format != SDL_PIXELFORMAT_RGBA32) {
    source = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!source) return picture;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (out && SDL_SoftStretchLinear(source, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  if (source != picture) SDL_FreeSurface(source);
  if (!out) return picture;
  SDL_FreeSurface(picture);
  return out;
}

}  // namespace

PictureDecoder::PictureDecoder(std::string root, std::vector<Choices> pictures, double shrink)
    : root_(std::move(root)), shrink_(shrink) {
  for (Choices& files : pictures) {
    if (files.empty() || entries_.count(files[0])) continue;
    order_.push_back(files[0]);
    entries_[files[0]].files = std::move(files);
  }
  worker_ = SDL_CreateThread(
      [](void* self) {
        static_cast<PictureDecoder*>(self)->run();
        return 0;
      },
      "toyphone-pictures", this);
  // Without a thread every picture is decoded by whoever asks for it, or
  // one at a time by decode_next().
  if (!worker_) next_ = order_.size();
}

PictureDecoder::~PictureDecoder() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  if (worker_) SDL_WaitThread(worker_, nullptr);
  for (auto& [name, entry] : entries_)
    if (entry.surface) SDL_FreeSurface(entry.surface);
}

SDL_Surface* PictureDecoder::decode(const Choices& files) const {
  for (const std::string& file : files) {
    const std::string path = root_.empty() ? file : root_ + "/" + file;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) return shrunk(IMG_Load_RW(rw, 1), shrink_);
  }
  return nullptr;
}

void PictureDecoder::run() {
  std::unique_lock lock(mutex_);
  while (!stop_ && next_ < order_.size()) {
    auto it = entries_.find(order_[next_++]);
    if (it == entries_.end() || it->second.state != State::waiting) continue;
    it->second.state = State::decoding;
    const Choices files = it->second.files;
    lock.unlock();
    SDL_Surface* surface = decode(files);
    lock.lock();
    it->second.surface = surface;
    it->second.state = State::done;
    decoded_.notify_all();
  }
}

SDL_Surface* PictureDecoder::take(const std::string& name) {
  std::unique_lock lock(mutex_);
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  decoded_.wait(lock, [&] { return it->second.state != State::decoding; });
  SDL_Surface* surface = it->second.surface;
  entries_.erase(it);
  return surface;
}

SDL_Surface* PictureDecoder::take_next_decoded(std::string& name) {
  const std::lock_guard lock(mutex_);
  for (const std::string& queued : order_) {
    auto it = entries_.find(queued);
    if (it == entries_.end()) continue;
    if (it->second.state != State::done) return nullptr;  // the rest come after it
    SDL_Surface* surface = it->second.surface;
    name = queued;
    entries_.erase(it);
    if (surface) return surface;
  }
  return nullptr;
}

bool PictureDecoder::decode_next() {
  if (worker_) return false;
  const std::lock_guard lock(mutex_);
  for (const std::string& queued : order_) {
    auto it = entries_.find(queued);
    if (it == entries_.end() || it->second.state != State::waiting) continue;
    it->second.surface = decode(it->second.files);
    it->second.state = State::done;
    return true;
  }
  return false;
}

bool PictureDecoder::finished() const {
  const std::lock_guard lock(mutex_);
  for (const auto& [name, entry] : entries_)
    if (entry.state != State::done) return false;
  return true;
}

}  // namespace toy

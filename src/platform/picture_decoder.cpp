#include "platform/picture_decoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/opaque_parts.h"

namespace toy {

namespace {

// `picture` scaled by `factor` (below 1) with bilinear filtering, as the
// renderer would filter it when drawing it that much smaller; the picture
// itself when it cannot be scaled. Frees what it replaces.
SDL_Surface* shrunk(SDL_Surface* picture, double factor) {
  if (!picture || !(factor < 1.0)) return picture;
  const int w = std::max(1, static_cast<int>(std::lround(picture->w * factor)));
  const int h = std::max(1, static_cast<int>(std::lround(picture->h * factor)));
  // Scaled in a format of four bytes a pixel, with alpha only where the
  // picture has it, so that an opaque picture stays opaque. The decoded
  // picture is freed as soon as it is converted: a background holds three
  // copies at once otherwise.
  const Uint32 format = picture->format->Amask ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888;
  if (picture->format->format != format) {
    SDL_Surface* four_bytes = SDL_ConvertSurfaceFormat(picture, format, 0);
    if (!four_bytes) return picture;
    SDL_FreeSurface(picture);
    picture = four_bytes;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  if (out && SDL_SoftStretchLinear(picture, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  if (!out) return picture;
  SDL_FreeSurface(picture);
  return out;
}

// `picture` in the format of `formats` for its kind, or as it is when that
// is unknown, already so or the conversion fails. Frees what it replaces.
SDL_Surface* converted(SDL_Surface* picture, PictureDecoder::Formats formats) {
  if (!picture) return picture;
  const Uint32 format = picture->format->Amask ? formats.alpha : formats.opaque;
  if (format == SDL_PIXELFORMAT_UNKNOWN || picture->format->format == format) return picture;
  SDL_Surface* out = SDL_ConvertSurfaceFormat(picture, format, 0);
  if (!out) return picture;
  SDL_FreeSurface(picture);
  return out;
}

}  // namespace

PictureDecoder::PictureDecoder(std::string root, std::vector<Choices> pictures, double shrink, Formats formats)
    : root_(std::move(root)), shrink_(shrink), formats_(formats) {
  want(std::move(pictures));
  worker_ = SDL_CreateThread(
      [](void* self) {
        static_cast<PictureDecoder*>(self)->run();
        return 0;
      },
      "toyphone-pictures", this);
}

PictureDecoder::~PictureDecoder() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  if (worker_) SDL_WaitThread(worker_, nullptr);
  for (auto& [name, entry] : entries_)
    if (entry.surface) SDL_FreeSurface(entry.surface);
}

SDL_Surface* PictureDecoder::prepare(SDL_Surface* picture, double shrink, Formats formats) {
  picture = converted(shrunk(picture, shrink), formats);
  note_opaque_parts(picture);
  return picture;
}

SDL_Surface* PictureDecoder::decode(const Choices& files, double scale) const {
  for (const std::string& file : files) {
    const std::string path = root_.empty() ? file : root_ + "/" + file;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb"))
      return prepare(IMG_Load_RW(rw, 1), shrink_ * std::min(1.0, scale), formats_);
  }
  return nullptr;
}

void PictureDecoder::want(std::vector<Choices> pictures) {
  std::vector<Wanted> wanted;
  for (Choices& files : pictures) wanted.push_back({std::move(files), 1.0});
  want(std::move(wanted));
}

void PictureDecoder::want(std::vector<Wanted> pictures) {
  {
    const std::lock_guard lock(mutex_);
    std::set<std::string> wanted;
    order_.clear();
    for (Wanted& picture : pictures) {
      Choices& files = picture.files;
      if (files.empty() || !wanted.insert(files[0]).second) continue;
      order_.push_back(files[0]);
      auto [it, fresh] = entries_.try_emplace(files[0]);
      Entry& entry = it->second;
      if (fresh) entry.files = std::move(files);
      entry.dropped = false;
      if (!fresh && std::fabs(entry.scale - picture.scale) > 1e-6) {
        // Made again at the scale wanted now.
        if (entry.state == State::decoding) {
          entry.redo = true;
        } else {
          if (entry.surface) SDL_FreeSurface(entry.surface);
          entry.surface = nullptr;
          entry.state = State::waiting;
        }
      }
      entry.scale = picture.scale;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (wanted.count(it->first)) {
        ++it;
      } else if (it->second.state == State::decoding) {
        it->second.dropped = true;  // the worker frees it when done
        ++it;
      } else {
        if (it->second.surface) SDL_FreeSurface(it->second.surface);
        it = entries_.erase(it);
      }
    }
  }
  work_.notify_all();
}

void PictureDecoder::run() {
  // Pictures are decoded with whatever the frames leave of the machine: on
  // a single core a frame then takes as long as if nothing were decoded.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  std::unique_lock lock(mutex_);
  for (;;) {
    auto next = entries_.end();
    for (const std::string& name : order_)
      if (auto it = entries_.find(name); it != entries_.end() && it->second.state == State::waiting) {
        next = it;
        break;
      }
    if (stop_) return;
    if (next == entries_.end()) {
      work_.wait(lock);
      continue;
    }
    next->second.state = State::decoding;
    const Choices files = next->second.files;
    const double scale = next->second.scale;
    lock.unlock();
    SDL_Surface* surface = decode(files, scale);
    lock.lock();
    // Entries are erased only while not being decoded: `next` still holds.
    if (next->second.dropped) {
      if (surface) SDL_FreeSurface(surface);
      entries_.erase(next);
    } else if (next->second.redo) {
      if (surface) SDL_FreeSurface(surface);
      next->second.redo = false;
      next->second.state = State::waiting;
    } else {
      next->second.surface = surface;
      next->second.state = State::done;
    }
    decoded_.notify_all();
  }
}

SDL_Surface* PictureDecoder::take(const std::string& name) {
  std::unique_lock lock(mutex_);
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  decoded_.wait(lock, [&] {
    it = entries_.find(name);
    return it == entries_.end() || it->second.state != State::decoding;
  });
  if (it == entries_.end()) return nullptr;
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

long PictureDecoder::next_decoded_pixels() const {
  const std::lock_guard lock(mutex_);
  for (const std::string& queued : order_) {
    const auto it = entries_.find(queued);
    if (it == entries_.end()) continue;
    if (it->second.state != State::done) return 0;
    // (One that could not be decoded is passed over, as take_next_decoded() does.)
    if (const SDL_Surface* surface = it->second.surface) return long(surface->w) * surface->h;
  }
  return 0;
}

bool PictureDecoder::decode_next() {
  if (worker_) return false;
  const std::lock_guard lock(mutex_);
  for (const std::string& name : order_) {
    auto it = entries_.find(name);
    if (it == entries_.end() || it->second.state != State::waiting) continue;
    it->second.surface = decode(it->second.files, it->second.scale);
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

size_t PictureDecoder::held() const {
  const std::lock_guard lock(mutex_);
  return size_t(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.surface; }));
}

}  // namespace toy

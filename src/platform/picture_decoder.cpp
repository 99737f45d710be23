#include "platform/picture_decoder.h"

#include <SDL_image.h>

namespace toy {

PictureDecoder::PictureDecoder(std::string root, std::vector<Choices> pictures) : root_(std::move(root)) {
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
  // Without a thread every picture is decoded by whoever asks for it.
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
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) return IMG_Load_RW(rw, 1);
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

bool PictureDecoder::finished() const {
  const std::lock_guard lock(mutex_);
  for (const auto& [name, entry] : entries_)
    if (entry.state != State::done) return false;
  return true;
}

}  // namespace toy

#include "engine/pictures.h"

#include <cstdint>
#include <cstring>

namespace toy {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t big_endian(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

}  // namespace

bool png_size(const std::string& bytes, int& width, int& height) {
  // Signature, then the IHDR chunk: length, "IHDR", width, height.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return false;
  const uint32_t w = big_endian(bytes, 16), h = big_endian(bytes, 20);
  if (w == 0 || h == 0 || w > 1u << 14 || h > 1u << 14) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

int PictureBank::add_png(std::string bytes, int max_side, const PictureDecoding* decoder) {
  Picture p;
  // The header is read before anything is decoded: a picture that claims
  // more pixels than can be used never costs the memory or the time.
  if (!png_size(bytes, p.width, p.height) || p.width > max_side || p.height > max_side) return 0;
  if (decoder) p.pixels = decoder->decode(bytes, p.width, p.height);
  p.id = next_id_++;
  p.png = std::move(bytes);
  const int id = p.id;
  pictures_.emplace(id, std::move(p));
  return id;
}

int PictureBank::add_capture(int width, int height) {
  Picture p;
  p.id = next_id_++;
  p.width = width;
  p.height = height;
  p.capture = true;
  const int id = p.id;
  pictures_.emplace(id, std::move(p));
  return id;
}

const Picture* PictureBank::get(int id) const {
  auto it = pictures_.find(id);
  return it == pictures_.end() ? nullptr : &it->second;
}

void PictureBank::release(int id) { pictures_.erase(id); }

std::vector<int> PictureBank::ids() const {
  std::vector<int> out;
  out.reserve(pictures_.size());
  for (const auto& [id, picture] : pictures_) out.push_back(id);
  return out;
}

}  // namespace toy

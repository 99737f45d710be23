#pragma once
// Pictures the game gets at run time rather than from its asset folder: a
// PNG file from the storage area, or a capture of the screen. The bank only
// keeps them (by id, 0 meaning none); a canvas draws them, turning the PNG
// into whatever it draws with the first time it is asked.
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace toy {

// A picture decoded whole: 4 bytes a pixel (red, green, blue, alpha), row
// after row.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};
// Decoded pixels on their way: nullptr once it is known that the file does
// not decode whole.
using PendingPixels = std::shared_future<std::shared_ptr<const Pixels>>;

// Decodes PNG files away from the frame (the platform's decoder).
class PictureDecoding {
 public:
  virtual ~PictureDecoding() = default;
  // Starts decoding `png`, whose header promised `width` x `height`.
  virtual PendingPixels decode(std::string png, int width, int height) const = 0;
};

struct Picture {
  int id = 0;
  int width = 0;   // pixels
  int height = 0;
  std::string png;  // the file's bytes; empty for a capture
  bool capture = false;
  // Where a decoder is given: the pixels it makes of `png`.
  PendingPixels pixels;
};

class PictureBank {
 public:
  // Keeps a PNG; 0 when the bytes are not a PNG with a size of at most
  // `max_side` x `max_side` pixels. A decoder, when given, starts on it.
  int add_png(std::string bytes, int max_side = 1 << 14, const PictureDecoding* decoder = nullptr);
  // Keeps a capture of a screen of w x h pixels; the canvas fills it in.
  int add_capture(int width, int height);
  const Picture* get(int id) const;
  void release(int id);
  void clear() { pictures_.clear(); }
  size_t size() const { return pictures_.size(); }
  // The ids of every picture kept, in increasing order.
  std::vector<int> ids() const;

 private:
  std::map<int, Picture> pictures_;
  int next_id_ = 1;
};

// The width and height in a PNG's header; false when it is not a PNG.
bool png_size(const std::string& bytes, int& width, int& height);

}  // namespace toy

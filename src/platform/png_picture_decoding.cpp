#include "platform/png_picture_decoding.h"

#include <cstring>
#include <future>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/png_library.h"

namespace toy {

namespace {

// The file being read: plain data, since libpng leaves the reading by a
// long jump on an error.
struct Source {
  const char* data;
  size_t size;
  size_t at;
};

// libpng asks for its bytes here; a file that ends early is an error.
void read_bytes(png_structp png, png_bytep out, size_t size) {
  const PngLibrary& lib = *png_library();
  auto& source = *static_cast<Source*>(lib.get_io_ptr(png));
  if (source.size - source.at < size) lib.error(png, "the file ends early");
  std::memcpy(out, source.data + source.at, size);
  source.at += size;
}

// Reads `source` into `rows` (`height` rows of `width` RGBA pixels); false
// when it is no PNG of that size or does not decode whole. As SDL_image
// does, it reads the header and the image data and leaves what follows
// unread. Nothing here has a destructor: an error jumps back to setjmp.
bool read_png(const PngLibrary& lib, Source& source, png_uint_32 width, png_uint_32 height, png_bytep* rows) {
  png_structp png = lib.create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = lib.create_info_struct(png);
  if (!info) {
    lib.destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(*lib.set_longjmp_fn(png, longjmp, sizeof(jmp_buf)))) {
    lib.destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  lib.set_read_fn(png, &source, read_bytes);
  lib.read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colour = 0;
  lib.get_IHDR(png, info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
  bool ok = w == width && h == height;
  if (ok) {
    // Every kind of PNG as 8-bit RGBA: palettes and grey spread out, a
    // transparent colour as alpha, opaque pictures given alpha 255.
    const bool transparent_colour = lib.get_valid(png, info, PNG_INFO_tRNS) != 0;
    lib.set_strip_16(png);
    lib.set_interlace_handling(png);
    lib.set_packing(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) lib.set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) lib.set_expand_gray_1_2_4_to_8(png);
    if (transparent_colour) lib.set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) lib.set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !transparent_colour) lib.set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    lib.read_update_info(png, info);
    ok = lib.get_rowbytes(png, info) == size_t{width} * 4;
    if (ok) lib.read_image(png, rows);
  }
  lib.destroy_read_struct(&png, &info, nullptr);
  return ok;
}

}  // namespace

std::shared_ptr<const Pixels> decode_png_with_libpng(const std::string& png, int width, int height) {
  const PngLibrary* lib = png_library();
  if (!lib || width <= 0 || height <= 0) return nullptr;
  auto out = std::make_shared<Pixels>();
  out->width = width;
  out->height = height;
  out->rgba.resize(static_cast<size_t>(width) * height * 4);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[y] = out->rgba.data() + static_cast<size_t>(y) * width * 4;
  Source source{png.data(), png.size(), 0};
  if (!read_png(*lib, source, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), rows.data()))
    return nullptr;
  return out;
}

PendingPixels PngPictureDecoding::decode(std::string png, int width, int height) const {
  struct Job {
    std::string png;
    int width, height;
    std::promise<std::shared_ptr<const Pixels>> done;
    void run() { done.set_value(decode_png_with_libpng(png, width, height)); }
  };
  auto job = std::make_shared<Job>(Job{std::move(png), width, height, {}});
  PendingPixels pending = job->done.get_future().share();
  try {
    std::thread([job] { job->run(); }).detach();
  } catch (const std::system_error&) {
    job->run();  // no thread to be had: decoded here instead
  }
  return pending;
}

}  // namespace toy

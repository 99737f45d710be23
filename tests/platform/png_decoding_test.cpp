// The headless runner decodes campaign pictures with libpng itself (it
// links no SDL); the window decodes them with SDL_image. Both must take
// and refuse the same files, or a run's trace would depend on which
// program ran it, and where both take one they give the same pixels.
#include <gtest/gtest.h>

#if defined(__linux__)
#include <png.h>
#endif

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl_picture_decoding.h"
#if defined(__linux__)
#include "platform/png_picture_decoding.h"
#endif

namespace toy {
namespace {

#if defined(__linux__)
struct Kind {
  const char* name;
  int colour;  // PNG_COLOR_TYPE_*
  int depth;
  bool interlaced = false;
  // For palettes: how many entries have an alpha below 255 (first ones
  // fully transparent, the next half), or for grey and RGB a transparent
  // colour (the sample value 0) when above 0.
  int transparent = 0;
  // Whether both give the same pixels too. SDL_image reads grey with a
  // transparent level as two channels into a 16-bit surface, whose pixels
  // are its own; nothing draws what the headless runner decodes, so there
  // only the answer counts.
  bool same_pixels = true;
};

// A PNG of the kind, width x height, with samples that differ from pixel
// to pixel, written with libpng.
std::string png_file(const Kind& kind, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::string out;
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t size) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), size);
      },
      nullptr);
  png_set_IHDR(png, info, width, height, kind.depth, kind.colour,
               kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  const int entries = 1 << (kind.depth < 8 ? kind.depth : 8);
  std::vector<png_color> palette(entries);
  std::vector<png_byte> alphas;
  for (int i = 0; i < entries; ++i)
    palette[i] = {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11), static_cast<png_byte>(i * 5)};
  if (kind.colour == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, palette.data(), entries);
    for (int i = 0; i < kind.transparent; ++i) alphas.push_back(i == 0 ? 0 : 128);
    if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  } else if (kind.transparent > 0) {
    png_color_16 colour{};
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  png_write_info(png, info);
  const int channels = kind.colour == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                       : kind.colour == PNG_COLOR_TYPE_RGB     ? 3
                       : kind.colour == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                  : 1;
  const size_t row_bytes = (static_cast<size_t>(width) * channels * kind.depth + 7) / 8;
  std::vector<std::vector<png_byte>> rows(height, std::vector<png_byte>(row_bytes));
  for (int y = 0; y < height; ++y)
    for (size_t i = 0; i < row_bytes; ++i) rows[y][i] = static_cast<png_byte>((i * 7 + y * 13 + (i * y) % 5) & 0xff);
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// The file with the four bytes at `at` changed.
std::string damaged_at(std::string file, size_t at) {
  for (size_t i = 0; i < 4 && at + i < file.size(); ++i) file[at + i] = static_cast<char>(file[at + i] ^ 0x5a);
  return file;
}

// Where the first chunk of that type starts (its length field).
size_t chunk(const std::string& file, const char* type) { return file.find(type) - 4; }
#endif

TEST(PngDecoding, TheHeadlessRunnerTakesAndRefusesWhatTheWindowDoes) {
#if !defined(__linux__)
  GTEST_SKIP() << "only Linux's headless runner decodes with libpng itself";
#else
  const Kind kinds[] = {
      {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8},
      {"RGB", PNG_COLOR_TYPE_RGB, 8},
      {"RGB with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, 1},
      {"RGBA, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16},
      {"RGB, 16 bits", PNG_COLOR_TYPE_RGB, 16},
      {"RGBA, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
      {"palette", PNG_COLOR_TYPE_PALETTE, 8},
      {"palette, one colour transparent", PNG_COLOR_TYPE_PALETTE, 8, false, 1},
      {"palette, colours half transparent", PNG_COLOR_TYPE_PALETTE, 8, false, 3},
      {"palette of 16, 4 bits", PNG_COLOR_TYPE_PALETTE, 4},
      {"palette of 2, interlaced", PNG_COLOR_TYPE_PALETTE, 1, true, 1},
      {"grey", PNG_COLOR_TYPE_GRAY, 8},
      {"grey, 2 bits", PNG_COLOR_TYPE_GRAY, 2},
      {"grey with a transparent level", PNG_COLOR_TYPE_GRAY, 8, false, 1, false},
      {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
  };
  const int w = 37, h = 23;  // rows of odd lengths
  for (const Kind& kind : kinds) {
    const std::string whole = png_file(kind, w, h);
    const struct {
      std::string what;
      std::string file;
      int width, height;
    } cases[] = {
        {"whole", whole, w, h},
        {"other bytes after its end", whole + std::string(100, '\x33'), w, h},
        {"another size than asked", whole, w + 1, h},
        {"cut short", whole.substr(0, whole.size() / 2), w, h},
        {"cut in its end chunk", whole.substr(0, whole.size() - 6), w, h},
        {"its header alone", whole.substr(0, 33), w, h},
        {"its header's checksum wrong", damaged_at(whole, 29), w, h},
        {"its image data's checksum wrong", damaged_at(whole, chunk(whole, "IEND") - 4), w, h},
        {"its image data wrong", damaged_at(whole, chunk(whole, "IDAT") + 12), w, h},
        {"empty", "", w, h},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + ", " + c.what);
      const auto window = decode_png_whole(c.file, c.width, c.height);
      const auto headless = decode_png_with_libpng(c.file, c.width, c.height);
      ASSERT_EQ(headless != nullptr, window != nullptr);
      if (!window || !kind.same_pixels) continue;
      EXPECT_EQ(headless->width, window->width);
      EXPECT_EQ(headless->height, window->height);
      EXPECT_TRUE(headless->rgba == window->rgba) << "the pixels differ";
    }
    EXPECT_NE(decode_png_with_libpng(whole, w, h), nullptr) << kind.name;
  }
#endif
}

}  // namespace
}  // namespace toy

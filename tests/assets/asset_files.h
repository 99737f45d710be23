#pragma once
// Readers for just enough of PNG, WAV and Ogg Vorbis to check built assets
// without SDL: picture sizes, sound lengths and WAV samples.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace asset_files {

struct Size {
  std::uint32_t width;
  std::uint32_t height;
};

// From the IHDR chunk, which a PNG must put first.
std::optional<Size> png_size(const std::filesystem::path& path);

// Seconds of sound in a 16-bit WAV or an Ogg Vorbis file.
std::optional<double> sound_seconds(const std::filesystem::path& path);

struct Wav {
  int rate = 0;
  std::vector<float> samples;  // first channel, -1..1
};
std::optional<Wav> read_wav(const std::filesystem::path& path);

std::string read_text(const std::filesystem::path& path);

}  // namespace asset_files

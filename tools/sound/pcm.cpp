/*
 * Converts between WAV files and mono float samples. read_wav loads the whole file, walks its
 * chunks and returns at the first data chunk, relying on the rate, channel count and bit depth
 * from a fmt chunk before it. write_wav puts out a 44-byte header, then the samples. The le and
 * put helpers work byte by byte, so the host's byte order does not matter.
 */
#include "pcm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace toysound {
namespace {

std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

void put32(std::ofstream& out, std::uint32_t v) {
  const unsigned char b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
  out.write(reinterpret_cast<const char*>(b), 4);
}
void put16(std::ofstream& out, std::uint16_t v) {
  const unsigned char b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
  out.write(reinterpret_cast<const char*>(b), 2);
}

}  // namespace

float peak(const Pcm& pcm) {
  float m = 0;
  for (float s : pcm.samples) m = std::max(m, std::abs(s));
  return m;
}

Pcm read_wav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    throw std::runtime_error(path + " is not a WAV file");
  Pcm pcm;
  int channels = 0, bits = 0;
  // Chunks are walked rather than assumed at fixed offsets: sox and espeak-ng
  // both write extra chunks (LIST, fact) in front of the data.
  for (std::size_t pos = 12; pos + 8 <= bytes.size();) {
    const std::uint32_t size = le32(&bytes[pos + 4]);
    const unsigned char* body = &bytes[pos + 8];
    // A chunk may claim more bytes than the file holds; a cut-off recording still gives the
    // samples it has.
    const std::size_t avail = std::min<std::size_t>(size, bytes.size() - pos - 8);
    if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && avail >= 16) {
      channels = le16(body + 2);
      pcm.rate = int(le32(body + 4));
      bits = le16(body + 14);
    } else if (std::memcmp(&bytes[pos], "data", 4) == 0) {
      // Both values are still 0 if no fmt chunk came first, so that case throws here too.
      if (bits != 16 || channels < 1) throw std::runtime_error(path + ": only 16-bit PCM is read");
      const std::size_t frame = std::size_t(2 * channels);
      pcm.samples.reserve(avail / frame);
      // Takes the two bytes at each frame's start, the first channel; a stereo frame is 4 bytes,
      // and an incomplete last frame is dropped.
      for (std::size_t i = 0; i + frame <= avail; i += frame)
        pcm.samples.push_back(float(std::int16_t(le16(body + i))) / 32768.0f);
      return pcm;
    }
    // Bodies are padded to even length: one of 5 bytes moves pos on by 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  throw std::runtime_error(path + " has no sound data");
}

void write_wav(const std::string& path, const Pcm& pcm) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path);
  const std::uint32_t data_bytes = std::uint32_t(pcm.samples.size() * 2);
  out.write("RIFF", 4);
  // 36 is 4 bytes for WAVE, 24 for the fmt chunk and 8 for the data chunk's header.
  put32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, std::uint32_t(pcm.rate));
  put32(out, std::uint32_t(pcm.rate * 2));
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, data_bytes);
  for (float s : pcm.samples) {
    // Unclamped, 1.5 would round to 49151 and not fit 16 bits.
    const float c = std::clamp(s, -1.0f, 1.0f);
    put16(out, std::uint16_t(std::int16_t(std::lround(c * 32767.0f))));
  }
  if (!out) throw std::runtime_error("failed writing " + path);
}

}  // namespace toysound

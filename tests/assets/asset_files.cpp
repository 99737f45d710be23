/*
 * Loads each file whole and reads fields at fixed offsets in its bytes. The checked readers give
 * an empty optional for content they do not recognise. A file that cannot be opened reads as no
 * bytes and fails the same checks, but read_text returns an empty string for it, just as for an
 * empty file.
 */
#include "assets/asset_files.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace asset_files {
namespace {

std::vector<unsigned char> bytes_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores numbers high byte first, RIFF and Ogg low byte first: 00 00 01 00 is 256 here and
// 65536 in le32. The cast keeps a top byte of 0x80 or more out of the sign bit.
std::uint32_t be32(const unsigned char* p) { return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint64_t le64(const unsigned char* p) { return le32(p) | std::uint64_t(le32(p + 4)) << 32; }

// Ogg Vorbis: the identification header carries the sample rate and the
// last page's granule position is the number of samples decoded.
std::optional<double> ogg_seconds(const std::vector<unsigned char>& b) {
  static const unsigned char kIdent[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  const auto ident = std::search(b.begin(), b.end(), std::begin(kIdent), std::end(kIdent));
  // The rate takes bytes 12 to 15 from the match, hence 16.
  if (ident == b.end() || b.end() - ident < 16) return std::nullopt;
  const std::uint32_t rate = le32(&*(ident + 12));
  // Goes backwards, so the first "OggS" met is the last page. A granule position of 88200 at 44100
  // Hz gives 2 seconds.
  for (std::size_t pos = b.size() >= 27 ? b.size() - 27 : 0; pos-- > 0;)
    if (std::memcmp(&b[pos], "OggS", 4) == 0 && pos + 14 <= b.size())
      return rate ? std::optional<double>(double(le64(&b[pos + 6])) / rate) : std::nullopt;
  return std::nullopt;
}

}  // namespace

std::optional<Size> png_size(const std::filesystem::path& path) {
  const auto b = bytes_of(path);
  static const unsigned char kSig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Signature, chunk length and "IHDR" fill 16 bytes; width and height need 8 more.
  if (b.size() < 24 || std::memcmp(b.data(), kSig, 8) != 0 || std::memcmp(&b[12], "IHDR", 4) != 0)
    return std::nullopt;
  return Size{be32(&b[16]), be32(&b[20])};
}

std::optional<Wav> read_wav(const std::filesystem::path& path) {
  const auto b = bytes_of(path);
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(&b[8], "WAVE", 4) != 0)
    return std::nullopt;
  Wav wav;
  int channels = 0, bits = 0;
  for (std::size_t pos = 12; pos + 8 <= b.size();) {
    const std::uint32_t size = le32(&b[pos + 4]);
    // Clips the stated size to the bytes present, so a cut-off data chunk still yields its
    // samples.
    const std::size_t body = pos + 8, avail = std::min<std::size_t>(size, b.size() - body);
    if (std::memcmp(&b[pos], "fmt ", 4) == 0 && avail >= 16) {
      channels = b[body + 2] | b[body + 3] << 8;
      wav.rate = int(le32(&b[body + 4]));
      bits = b[body + 14] | b[body + 15] << 8;
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      // bits is still 0 if no format chunk came first, so that order is refused too.
      if (bits != 16 || channels < 1) return std::nullopt;
      // Steps over one sample of every channel and keeps the first: 4 bytes at a time in stereo.
      for (std::size_t i = 0; i + 2u * channels <= avail; i += 2u * channels)
        wav.samples.push_back(float(std::int16_t(b[body + i] | b[body + i + 1] << 8)) / 32768.0f);
      return wav;
    }
    // Chunks are padded to an even length: a 5-byte body is followed by one spare byte.
    pos = body + size + (size & 1);
  }
  return std::nullopt;
}

std::optional<double> sound_seconds(const std::filesystem::path& path) {
  if (path.extension() == ".wav") {
    const auto wav = read_wav(path);
    if (!wav || wav->rate <= 0) return std::nullopt;
    return double(wav->samples.size()) / wav->rate;
  }
  return ogg_seconds(bytes_of(path));
}

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace asset_files

#pragma once
// Mono sound as floating-point samples in -1..1, the one format every step of
// the sound pipeline speaks; only the edges read and write 16-bit WAV.
#include <string>
#include <vector>

namespace toysound {

struct Pcm {
  int rate = 44100;
  std::vector<float> samples;

  double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0.0; }
};

// The largest magnitude of any sample.
float peak(const Pcm& pcm);

// Reads a 16-bit PCM WAV (mono, or the first channel of a multi-channel one).
// Throws std::runtime_error naming the file when it cannot.
Pcm read_wav(const std::string& path);

// Writes 16-bit mono PCM, clamping anything outside -1..1.
void write_wav(const std::string& path, const Pcm& pcm);

}  // namespace toysound

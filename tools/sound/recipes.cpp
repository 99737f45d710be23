#include "recipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "filter.h"
#include "instruments.h"
#include "tunes.h"

namespace toysound {
namespace {

constexpr double kTau = 6.283185307179586;

Pcm silence(double seconds, int rate) { return Pcm{rate, std::vector<float>(std::size_t(seconds * rate), 0.0f)}; }

void scale_to_peak(Pcm& p, float target) {
  float m = 0;
  for (float s : p.samples) m = std::max(m, std::abs(s));
  if (m > 0)
    for (float& s : p.samples) s *= target / m;
}

// Fixed-seed noise so a rebuild gives the same bytes.
struct Noise {
  std::uint32_t state = 0x1234567u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483648.0f - 1.0f;
  }
};

Pcm bell(const Args& args, int rate) {
  const auto it = args.find("step");
  if (it == args.end()) throw std::invalid_argument("bell needs step=0..11");
  Pcm p = silence(1.3, rate);
  add_note(p, Timbre::Bell, {0.0, 0.35, keypad_freq(std::stoi(it->second)), 0.8f});
  scale_to_peak(p, 0.7f);
  return p;
}

// A soft wooden tick rather than a sharp digital click.
Pcm click(int rate) {
  Pcm p = silence(0.06, rate);
  Noise n;
  for (std::size_t i = 0; i < p.samples.size(); ++i) {
    const double t = double(i) / rate;
    p.samples[i] = float(std::exp(-t / 0.006) * (0.7 * std::sin(kTau * 1400 * t) + 0.3 * n.next()));
  }
  scale_to_peak(p, 0.5f);
  return p;
}

// The double burr of a ringing line (400 + 450 Hz, on 0.4 s, off 0.2 s,
// on 0.4 s, then a long pause), twice, as heard while waiting for an answer.
Pcm ringback(int rate) {
  Pcm p = silence(3.8, rate);
  const double bursts[][2] = {{0.0, 0.4}, {0.6, 0.4}, {2.6, 0.4}, {3.2, 0.4}};
  for (const auto& b : bursts) {
    const auto first = std::size_t(b[0] * rate), len = std::size_t(b[1] * rate);
    const std::size_t edge = std::size_t(0.01 * rate);
    for (std::size_t i = 0; i < len; ++i) {
      const double t = double(i) / rate;
      const double env = std::min({1.0, double(i) / edge, double(len - i) / edge});
      p.samples[first + i] += float(env * 0.5 * (std::sin(kTau * 400 * t) + std::sin(kTau * 450 * t)));
    }
  }
  scale_to_peak(p, 0.45f);
  return p;
}

// The receiver lifted: a tick and a happy upward "bloop".
Pcm pickup(int rate) {
  Pcm p = silence(0.6, rate);
  const Pcm tick = click(rate);
  for (std::size_t i = 0; i < tick.samples.size(); ++i) p.samples[i] += tick.samples[i];
  add_note(p, Timbre::ToyPiano, {0.04, 0.08, note_freq("C6"), 0.6f});
  add_note(p, Timbre::ToyPiano, {0.13, 0.15, note_freq("G6"), 0.7f});
  scale_to_peak(p, 0.7f);
  return p;
}

// Two bell trills and a pause: an old telephone bell made friendly. Tails
// wrap round the end of the buffer, so it loops without a seam.
Pcm ringtone(int rate) {
  Pcm p = silence(3.0, rate);
  const double trills[] = {0.0, 1.0};
  for (double start : trills)
    for (int k = 0; k < 10; ++k)
      add_note(p, Timbre::Bell, {start + k * 0.08, 0.06, note_freq(k % 2 ? "G6" : "E6"), 0.5f}, true);
  scale_to_peak(p, 0.6f);
  return p;
}

// Rises and falls along a half cosine: no edge for the ear to catch.
double smooth_step(double u) { return u <= 0 ? 0 : u >= 1 ? 1 : 0.5 - 0.5 * std::cos(3.141592653589793 * u); }

// A snake's "sss... ssssss": two soft breaths of noise. White noise up to the
// top of hearing sounds like a radio's static; the "s" of a voice sits
// between about 4 and 8 kHz, so the noise is cut down to that band (two
// fourth-order edges) and each breath swells in and fades out.
Pcm hiss(int rate) {
  Pcm p = silence(1.5, rate);
  Noise n;
  Biquad band[] = {Biquad::high_pass(4000, 0.5412, rate), Biquad::high_pass(4000, 1.3066, rate),
                   Biquad::low_pass(8000, 0.5412, rate), Biquad::low_pass(8000, 1.3066, rate)};
  struct Breath {
    double start, length, rise, fall;
  };
  const Breath breaths[] = {{0.0, 0.35, 0.08, 0.15}, {0.45, 1.0, 0.12, 0.35}};
  for (std::size_t i = 0; i < p.samples.size(); ++i) {
    const double t = double(i) / rate;
    double env = 0;
    for (const Breath& b : breaths)
      if (t >= b.start && t < b.start + b.length)
        env = smooth_step((t - b.start) / b.rise) * smooth_step((b.start + b.length - t) / b.fall);
    float x = n.next();
    for (Biquad& f : band) x = f.step(x);  // filtered all along, so no breath starts on a filter's jolt
    p.samples[i] = float(env * (1.0 + 0.1 * std::sin(kTau * 5 * t)) * x);
  }
  scale_to_peak(p, 0.6f);
  return p;
}

}  // namespace

double keypad_freq(int step) {
  static const char* kScale[] = {"G4", "A4", "C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6", "A6"};
  if (step < 0 || step >= 12) throw std::out_of_range("keypad step out of range");
  return note_freq(kScale[step]);
}

Pcm synthesise(const std::string& recipe, const Args& args, int rate) {
  if (recipe == "bell") return bell(args, rate);
  if (recipe == "click") return click(rate);
  if (recipe == "ringback") return ringback(rate);
  if (recipe == "pickup") return pickup(rate);
  if (recipe == "ringtone") return ringtone(rate);
  if (recipe == "hiss") return hiss(rate);
  if (recipe == "tune") {
    const auto it = args.find("tune");
    if (it == args.end()) throw std::invalid_argument("tune needs tune=NAME");
    Pcm p = arrange(tune_named(it->second), rate);
    scale_to_peak(p, 0.8f);
    return p;
  }
  throw std::invalid_argument("no sound recipe called " + recipe);
}

}  // namespace toysound

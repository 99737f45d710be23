#include "instruments.h"

#include <cmath>
#include <stdexcept>

namespace toysound {
namespace {

constexpr double kTau = 6.283185307179586;

struct Partial {
  double ratio;
  double amp;
  double decay;  // seconds for the partial to fall to 1/e
};

struct Shape {
  const Partial* partials;
  int count;
  double attack;   // seconds
  double release;  // seconds of fade after the note is let go
  double tail;     // how long past the release the note may still ring
};

// Bell-like sounds come from partials that die away faster the higher they
// are; the slightly inharmonic ones give the "struck metal" shimmer without
// getting harsh for small ears.
constexpr Partial kBell[] = {{1.0, 1.0, 0.55}, {2.0, 0.35, 0.30}, {3.01, 0.12, 0.18}, {4.17, 0.06, 0.08}};
constexpr Partial kPiano[] = {{1.0, 1.0, 0.35}, {2.0, 0.45, 0.20}, {3.0, 0.20, 0.12}, {4.0, 0.08, 0.08}};
constexpr Partial kBass[] = {{1.0, 1.0, 0.60}, {2.0, 0.30, 0.35}, {3.0, 0.08, 0.20}};

Shape shape_of(Timbre t) {
  switch (t) {
    case Timbre::Bell: return {kBell, 4, 0.004, 0.35, 0.9};
    case Timbre::ToyPiano: return {kPiano, 4, 0.003, 0.08, 0.25};
    case Timbre::Bass: return {kBass, 3, 0.010, 0.06, 0.15};
  }
  throw std::logic_error("unknown timbre");
}

}  // namespace

void add_note(Pcm& pcm, Timbre timbre, const Note& note, bool wrap) {
  const Shape shape = shape_of(timbre);
  const double total = note.length + shape.tail;
  const auto first = static_cast<long>(std::lround(note.start * pcm.rate));
  const auto count = static_cast<long>(total * pcm.rate);
  const auto size = static_cast<long>(pcm.samples.size());
  for (long i = 0; i < count; ++i) {
    long at = first + i;
    if (wrap) at = ((at % size) + size) % size;
    if (at < 0 || at >= size) continue;
    const double t = double(i) / pcm.rate;
    double env = t < shape.attack ? t / shape.attack : 1.0;
    if (t > note.length) env *= std::exp(-(t - note.length) / (shape.release / 4.0));
    if (t > note.length && env < 1e-5) break;  // the tail has died away
    double v = 0;
    for (int p = 0; p < shape.count; ++p) {
      const Partial& part = shape.partials[p];
      const double f = note.freq * part.ratio;
      if (f > pcm.rate / 2.2) continue;  // keep high notes' top partials from folding back as noise
      v += part.amp * std::exp(-t / part.decay) * std::sin(kTau * f * t);
    }
    pcm.samples[std::size_t(at)] += float(note.gain * env * v * 0.6);
  }
}

double note_freq(const std::string& name) {
  static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note name: " + name);
  int semi = kSemis[name[0] - 'A'];
  std::size_t pos = 1;
  if (name[pos] == '#') ++semi, ++pos;
  else if (name[pos] == 'b') --semi, ++pos;
  if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '8') throw std::invalid_argument("bad note name: " + name);
  const int octave = name[pos] - '0';
  const int midi = 12 * (octave + 1) + semi;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace toysound

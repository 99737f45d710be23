#include "shape.h"

#include <algorithm>
#include <cmath>

#include "declip.h"

namespace toysound {
namespace {

double to_db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

// Peaks above the knee are bent down gently, so a loud recording keeps its
// body instead of being turned down as a whole to fit one sharp peak. The
// curve stays well below full scale: the Ogg encoder overshoots a little,
// and a decoded sample past full scale is clipped.
constexpr float kKnee = 0.6f;     // -4.4 dBFS
constexpr float kCeiling = 0.84f; // -1.5 dBFS

float soft_limit(float x) {
  const float a = std::abs(x);
  if (a <= kKnee) return x;
  const float room = kCeiling - kKnee;
  return std::copysign(kKnee + room * std::tanh((a - kKnee) / room), x);
}

}  // namespace

Pcm trim_silence(const Pcm& in) {
  const float gate = peak(in) * 0.01f;  // -40 dB
  const auto loud = [gate](float s) { return std::abs(s) > gate; };
  auto first = std::find_if(in.samples.begin(), in.samples.end(), loud);
  if (first == in.samples.end()) return Pcm{in.rate, {}};
  auto last = std::find_if(in.samples.rbegin(), in.samples.rend(), loud).base();
  const auto pad = static_cast<long>(in.rate * 0.005);
  const auto begin = std::max<long>(0, long(first - in.samples.begin()) - pad);
  const auto end = std::min<long>(long(in.samples.size()), long(last - in.samples.begin()) + pad);
  return Pcm{in.rate, std::vector<float>(in.samples.begin() + begin, in.samples.begin() + end)};
}

double voiced_rms_db(const Pcm& in) {
  const std::size_t win = std::max<std::size_t>(1, std::size_t(in.rate * 0.05));
  std::vector<double> power;
  for (std::size_t i = 0; i < in.samples.size(); i += win) {
    const std::size_t end = std::min(in.samples.size(), i + win);
    double sum = 0;
    for (std::size_t j = i; j < end; ++j) sum += double(in.samples[j]) * in.samples[j];
    power.push_back(sum / double(end - i));
  }
  if (power.empty()) return -180.0;
  const double loudest = *std::max_element(power.begin(), power.end());
  double sum = 0;
  int n = 0;
  for (double p : power)
    if (p >= loudest * 1e-3) sum += p, ++n;  // within 30 dB
  return to_db(std::sqrt(sum / n));
}

Pcm shape_voice(const Pcm& in, const ShapeOptions& opt) {
  Pcm out = trim_silence(repair_clipping(in));
  if (out.samples.empty()) return out;
  // The loudness target may not drive a peak past full scale: beyond it the
  // curve would flatten the tops of a recording with sharp peaks (a hen
  // clucks in short bursts), so such a voice is left a little quieter.
  const double to_target = std::pow(10.0, (opt.target_rms_db - voiced_rms_db(out)) / 20.0);
  const double gain = std::min(to_target, 1.0 / peak(out));
  for (float& s : out.samples) s = soft_limit(float(s * gain));

  const auto max_len = static_cast<std::size_t>(opt.max_seconds * out.rate);
  std::size_t fade = std::size_t(out.rate * 0.02);  // every voice ends on a short fade: no click
  if (out.samples.size() > max_len) {
    out.samples.resize(max_len);
    fade = std::size_t(opt.fade_seconds * out.rate);
  }
  fade = std::min(fade, out.samples.size());
  const std::size_t start = out.samples.size() - fade;
  for (std::size_t i = 0; i < fade; ++i) {
    const double x = double(i + 1) / double(fade);
    out.samples[start + i] *= float(0.5 * (1.0 + std::cos(3.141592653589793 * x)));
  }
  const std::size_t fade_in = std::min(out.samples.size(), std::size_t(out.rate * 0.004));
  for (std::size_t i = 0; i < fade_in; ++i) out.samples[i] *= float(i) / float(fade_in);
  return out;
}

}  // namespace toysound

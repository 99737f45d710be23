/*
 * Derives low-pass and high-pass coefficients from cutoff, Q and sample rate, then filters one
 * sample per step() call; z1_ and z2_ carry the past, so a Biquad serves one stream, in order.
 */
#include "filter.h"

#include <cmath>

namespace toysound {
namespace {
constexpr double kTau = 6.283185307179586;
}

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::low_pass(double freq, double q, int rate) {
  const double w = kTau * freq / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  // At 0 Hz the gain is (2 - 2c) / (2 - 2c) = 1.
  return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::high_pass(double freq, double q, int rate) {
  const double w = kTau * freq / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// Transposed direct form II: two state values, good precision in floats in.
float Biquad::step(float x) {
  const double y = b0_ * x + z1_;
  // This needs the previous sample's z2_, so it runs before z2_ is updated.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return float(y);
}

}  // namespace toysound

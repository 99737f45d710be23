#pragma once
// Second-order filter sections, enough to cut noise down to a band.
namespace toysound {

class Biquad {
 public:
  // Q = 0.7071 is the flattest single section; the Butterworth pair
  // 0.5412 and 1.3066 in a row makes one steeper, still flat, fourth-order.
  static Biquad low_pass(double freq, double q, int rate);
  static Biquad high_pass(double freq, double q, int rate);

  float step(float x);

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

  double b0_, b1_, b2_, a1_, a2_;
  double z1_ = 0, z2_ = 0;
};

}  // namespace toysound

#pragma once
// Programme loudness of a mono recording as broadcasters measure it: the
// K-weighted, gated integrated loudness (LUFS) and the true peak (dBTP, the
// signal read at four times its rate so peaks between samples count).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace testing_support {

struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double operator()(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two K-weighting stages (a high shelf near 1.7 kHz, a high pass near
// 38 Hz) by the bilinear transform of their analogue prototypes, so any
// sample rate gets them; at 48 kHz these are the standard's coefficients.
inline Biquad KShelf(double rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * f0 / rate), vh = std::pow(10.0, gainDb / 20);
  const double vb = std::pow(vh, 0.4996667741545416), a0 = 1 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
          (1 - k / q + k * k) / a0};
}
inline Biquad KHighPass(double rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate), a0 = 1 + k / q + k * k;
  return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// Gated integrated loudness: 400 ms blocks every 100 ms, blocks under
// -70 LUFS dropped, then those more than 10 LU under the rest's mean.
inline double IntegratedLufs(const std::vector<float>& samples, double rate) {
  Biquad shelf = KShelf(rate), highPass = KHighPass(rate);
  std::vector<double> power(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const double y = highPass(shelf(samples[i]));
    power[i] = y * y;
  }
  const size_t block = static_cast<size_t>(0.4 * rate), hop = static_cast<size_t>(0.1 * rate);
  std::vector<double> blocks;
  double sum = 0;
  for (size_t i = 0; i < power.size(); ++i) {
    sum += power[i];
    if (i >= block) sum -= power[i - block];
    if (i + 1 >= block && (i + 1 - block) % hop == 0) blocks.push_back(std::max(sum, 0.0) / block);
  }
  auto lufs = [](double z) { return -0.691 + 10 * std::log10(z); };
  auto gatedMean = [&](double gate) {
    double total = 0;
    int n = 0;
    for (double z : blocks)
      if (z > 0 && lufs(z) > gate) total += z, ++n;
    return n ? total / n : 0.0;
  };
  const double absolute = gatedMean(-70);
  if (absolute <= 0) return -200;
  const double relative = gatedMean(lufs(absolute) - 10);
  return relative > 0 ? lufs(relative) : -200;
}

// Peak of the signal read at four times its rate (windowed-sinc interpolation).
inline double TruePeakDb(const std::vector<float>& samples) {
  constexpr int UP = 4, HALF = 12;  // taps either side, in input samples
  double peak = 0;
  for (float s : samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
  std::vector<double> taps[UP];
  for (int p = 1; p < UP; ++p)
    for (int k = -HALF + 1; k <= HALF; ++k) {
      const double t = k - static_cast<double>(p) / UP;  // distance from the new point
      const double sinc = std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
      const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * t / HALF);
      taps[p].push_back(sinc * window);
    }
  const long n = static_cast<long>(samples.size());
  for (long i = 0; i < n; ++i)
    for (int p = 1; p < UP; ++p) {
      double y = 0;
      for (int k = -HALF + 1, j = 0; k <= HALF; ++k, ++j)
        if (const long at = i + k; at >= 0 && at < n)
          y += taps[p][static_cast<size_t>(j)] * samples[static_cast<size_t>(at)];
      peak = std::max(peak, std::abs(y));
    }
  return peak > 0 ? 20 * std::log10(peak) : -200;
}

}  // namespace testing_support

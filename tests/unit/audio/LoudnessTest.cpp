// The loudness meter the mix is judged by, and the master stage it judges.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Loudness.hpp"
#include "engine/Audio/MasterBus.hpp"

namespace {

std::vector<float> Sine(double hz, double amplitude, double seconds, int rate, double phase = 0) {
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate + phase));
  return s;
}

TEST(LoudnessTest, AFullScaleToneInOneChannelReadsItsReferenceAtAnyRate) {
  for (int rate : {32000, 44100, 48000}) {
    SCOPED_TRACE(rate);
    EXPECT_NEAR(testing_support::IntegratedLufs(Sine(997, 1, 5, rate), rate), -3.01, 0.05);
    // K-weighting: a low hum counts for much less, a bright tone a little more.
    EXPECT_LT(testing_support::IntegratedLufs(Sine(30, 1, 5, rate), rate), -5.0);
    EXPECT_GT(testing_support::IntegratedLufs(Sine(4000, 1, 5, rate), rate), -0.5);
  }
}

TEST(LoudnessTest, SilenceAndQuietPassagesAreGatedOut) {
  std::vector<float> s = Sine(997, 1, 5, 48000);
  const std::vector<float> quiet = Sine(997, 0.01, 20, 48000);  // -40 LUFS: under the relative gate
  s.insert(s.end(), quiet.begin(), quiet.end());
  s.resize(s.size() + 48000 * 20, 0.0f);
  EXPECT_NEAR(testing_support::IntegratedLufs(s, 48000), -3.01, 0.25);  // blocks astride the step count a little
  EXPECT_LT(testing_support::IntegratedLufs(std::vector<float>(48000, 0.0f), 48000), -100);
}

TEST(LoudnessTest, TruePeakFindsThePeakBetweenSamples) {
  // A quarter-rate tone sampled at 45 degrees: every sample at 0.707, the wave at 1.
  const std::vector<float> s = Sine(11025, 1, 1, 44100, std::numbers::pi / 4);
  EXPECT_NEAR(testing_support::TruePeakDb(s), 0.0, 0.3);
  EXPECT_NEAR(testing_support::TruePeakDb(Sine(997, 0.5, 1, 44100)), -6.02, 0.05);
}

TEST(MasterBusTest, LiftsQuietSoundHoldsLoudOnesUnderTheCeilingAndRecovers) {
  constexpr int RATE = 44100;
  engine::MasterBus bus(RATE);
  std::vector<float> s = Sine(440, 0.1, 1, RATE);
  const std::vector<float> loud = Sine(440, 1.5, 0.5, RATE);
  s.insert(s.end(), loud.begin(), loud.end());
  const std::vector<float> after = Sine(440, 0.1, 3, RATE);
  s.insert(s.end(), after.begin(), after.end());
  bus.Process(s.data(), s.size());
  auto peak = [&](double from, double to) {
    float p = 0;
    for (size_t i = static_cast<size_t>(from * RATE); i < static_cast<size_t>(to * RATE); ++i)
      p = std::max(p, std::abs(s[i]));
    return p;
  };
  EXPECT_NEAR(peak(0, 1), 0.1f * engine::MasterBus::MAKEUP, 1e-3);
  EXPECT_LE(peak(1, 1.5), engine::MasterBus::CEILING + 1e-6f);
  EXPECT_GT(peak(1.4, 1.5), engine::MasterBus::CEILING * 0.95f);        // turned down, not silenced
  EXPECT_NEAR(peak(3.5, 4.5), 0.1f * engine::MasterBus::MAKEUP, 1e-3);  // the gain came back
}

}  // namespace

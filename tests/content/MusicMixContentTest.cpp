// How loud the mix is, and the music beside the effects, measured from a recording: the
// first level of each world played by its replay through the real binary,
// every sound its trace reports mixed again from the synthesised clips.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "Loudness.hpp"
#include "RunBinary.hpp"
#include "engine/Audio/MasterBus.hpp"
#include "engine/Audio/AudioModule.hpp"
#include "engine/Engine.hpp"

using nlohmann::json;

namespace {

constexpr int RATE = 44100;      // the sound device's
constexpr double WINDOW = 0.05;  // seconds of one loudness reading
constexpr double SILENT = 1e-3;  // -60 dBFS: no effect sounds in this window

struct Recording {
  std::vector<float> music, effects;
};

class MusicMixTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine_ = new engine::Engine(engine::EngineOptions{.assetsDir = ASSETS}); }
  static void TearDownTestSuite() { delete engine_; }

  static const engine::AudioClip& Clip(const std::string& name) {
    auto& audio = engine::AudioModule::Of(*engine_);
    const engine::AudioClipRef clip = audio.FindClip(name);
    EXPECT_TRUE(clip) << name;
    audio.Synthesise(clip);
    return *clip.clip;
  }

  // Adds `clip` at `volume` from `from` seconds on (round and round if it loops).
  static void Mix(std::vector<float>& into, const engine::AudioClip& clip, double from, float volume, bool loop) {
    if (clip.samples.empty()) return;
    const size_t start = static_cast<size_t>(from * RATE);
    for (size_t i = start; i < into.size(); ++i) {
      size_t at = static_cast<size_t>(static_cast<double>(i - start) * clip.sampleRate / RATE);
      if (loop) at %= clip.samples.size();
      if (at >= clip.samples.size()) break;
      into[i] += clip.samples[at] * volume;
    }
  }

  static Recording Record(const std::string& level) {
    std::ifstream in(std::string(ASSETS) + "/replays/" + level + ".txt");
    std::string script((std::istreambuf_iterator<char>(in)), {});
    int lastFrame = 0;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line[0] == '@') lastFrame = std::max(lastFrame, std::stoi(line.substr(1)));
    const int frames = lastFrame + 60;
    testing_support::TempDir files;
    auto r = testing_support::RunWarpling(
        {"--headless", "--assets", ASSETS, "--data-dir", (files.Path() / "data").string(), "--scene", level, "--frames",
         std::to_string(frames), "--input", std::string(ASSETS) + "/replays/" + level + ".txt", "--trace", "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    Recording rec;
    rec.music.assign(static_cast<size_t>(frames / 60.0 * RATE), 0.0f);
    rec.effects = rec.music;
    // The music as the trace reports it: each clip from the line that names
    // it, at the volume its fades came to rest at.
    std::vector<json> music;
    for (auto& l : r.Lines()) {
      const json j = json::parse(l);
      if (j["type"] == "sfx") Mix(rec.effects, Clip(j["name"]), j["time"], j["volume"], false);
      if (j["type"] == "music") music.push_back(j);
    }
    double clipStart = 0;
    for (size_t i = 0; i < music.size(); ++i) {
      if (music[i]["clip"].is_null()) continue;
      const double from = music[i]["time"];
      if (i == 0 || music[i]["clip"] != music[i - 1]["clip"]) clipStart = from;
      // Until the next line, which either sets a new volume on the same clip or ends it.
      const double until = i + 1 < music.size() ? music[i + 1]["time"].get<double>() : 1e9;
      std::vector<float> part(rec.music.size(), 0.0f);
      Mix(part, Clip(music[i]["clip"]), clipStart, music[i]["volume"], true);
      for (size_t s = static_cast<size_t>(from * RATE); s < part.size() && s < until * RATE; ++s)
        rec.music[s] += part[s];
    }
    return rec;
  }

  // Mean power of the windows in which the sound is heard, in dBFS.
  static double Loudness(const std::vector<float>& samples) {
    const size_t n = static_cast<size_t>(WINDOW * RATE);
    double power = 0;
    int heard = 0;
    for (size_t at = 0; at + n <= samples.size(); at += n) {
      double p = 0;
      for (size_t i = at; i < at + n; ++i) p += samples[i] * samples[i];
      p /= n;
      if (p < SILENT * SILENT) continue;
      power += p;
      ++heard;
    }
    return heard ? 10 * std::log10(power / heard) : -200;
  }

  static constexpr const char* ASSETS = WARPLING_SOURCE_DIR "/assets";
  static engine::Engine* engine_;
};
engine::Engine* MusicMixTest::engine_ = nullptr;

TEST_F(MusicMixTest, EachWorldsMusicSitsWithinSixDecibelsOfTheEffects) {
  for (const char* level : {"Level1", "Level11", "Level21", "Level31", "Level41"}) {
    SCOPED_TRACE(level);
    const Recording rec = Record(level);
    const double music = Loudness(rec.music), effects = Loudness(rec.effects);
    ASSERT_GT(music, -100) << "no music was heard";
    ASSERT_GT(effects, -100) << "no effect was heard";
    RecordProperty(std::string(level) + "_music_dBFS", std::to_string(music));
    RecordProperty(std::string(level) + "_effects_dBFS", std::to_string(effects));
    EXPECT_LE(std::abs(effects - music), 6.0) << "music " << music << " dBFS, effects " << effects << " dBFS";
  }
}

// The whole mix as the device plays it: every channel at its headroom, the sum
// through the master stage. The device is mono, so the loudness is one channel's.
TEST_F(MusicMixTest, EachWorldsFirstLevelPlaysAtPhoneLoudnessWithoutClipping) {
  for (const char* level : {"Level1", "Level11", "Level21", "Level31", "Level41"}) {
    SCOPED_TRACE(level);
    const Recording rec = Record(level);
    std::vector<float> mix(rec.music.size());
    for (size_t i = 0; i < mix.size(); ++i) mix[i] = (rec.music[i] + rec.effects[i]) * engine::MasterBus::HEADROOM;
    engine::MasterBus(RATE).Process(mix.data(), mix.size());
    const double lufs = testing_support::IntegratedLufs(mix, RATE), peak = testing_support::TruePeakDb(mix);
    RecordProperty(std::string(level) + "_LUFS", std::to_string(lufs));
    RecordProperty(std::string(level) + "_dBTP", std::to_string(peak));
    std::printf("%s: %.1f LUFS, %.1f dBTP\n", level, lufs, peak);
    EXPECT_NEAR(lufs, -16.0, 1.0);
    EXPECT_LT(peak, -1.0);
  }
}

}  // namespace

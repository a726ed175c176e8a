// The real program, headless: the music and sfx lines of its trace, from a
// music source that starts by itself and footsteps played by an animation.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "RunBinary.hpp"

namespace {

TEST(SoundTrace, MusicAndOneShotsReachTheTrace) {
  testing_support::TempAssets assets;
  for (const char* sound : {"jump", "ingame"}) {
    std::ifstream in(std::string(WARPLING_SOURCE_DIR "/assets/sounds/") + sound + ".json");
    assets.Write(std::string("sounds/") + sound + ".json", std::string(std::istreambuf_iterator<char>(in), {}));
  }
  assets.Write("animations/Steps.json", R"({"defaultState": "Walk", "states": {"Walk": {"length": 0.5, "loop": true,
      "events": [{"time": 0.1, "operation": "PlayOneShot", "argument": "jump"}]}}})");
  assets.Scene("Sound", R"({"objects": [
      {"name": "Music", "components": [
        {"type": "AudioSource", "clip": "ingame", "volume": 0.2, "loop": true, "playOnStart": true, "music": true}]},
      {"name": "Walker", "components": [{"type": "AudioSource", "volume": 0.5}, {"type": "Animator", "controller": "Steps"}]}
  ]})");
  const auto r = testing_support::RunWarpling(
      {"--headless", "--assets", assets.Path().string(), "--scene", "Sound", "--frames", "40", "--trace", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<nlohmann::json> sound;
  for (auto& line : r.Lines()) {
    auto j = nlohmann::json::parse(line);
    if (j["type"] == "music" || j["type"] == "sfx") sound.push_back(j);
    EXPECT_NE(j["type"], "log") << line;
  }
  ASSERT_EQ(sound.size(), 3u) << r.out;
  EXPECT_EQ(sound[0]["type"], "music");
  EXPECT_EQ(sound[0]["clip"], "ingame");
  EXPECT_NEAR(sound[0]["volume"].get<double>(), 0.2, 1e-6);
  // A step 0.1 s into each half-second loop, at half the source's volume.
  for (int i : {1, 2}) {
    EXPECT_EQ(sound[i]["type"], "sfx");
    EXPECT_EQ(sound[i]["name"], "jump");
    EXPECT_NEAR(sound[i]["volume"].get<double>(), 0.5, 1e-6);
  }
  EXPECT_NEAR(sound[2]["time"].get<double>() - sound[1]["time"].get<double>(), 0.5, 1.0 / 60 + 1e-6);
}

}  // namespace

// Replays every fuzz corpus file (fuzz/corpus/<target>/) through the same
// entry functions the libFuzzer programs run: each input must be accepted or
// refused with a clear message, and never crash or lose a saved value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "FuzzEntries.hpp"

namespace {

struct Target {
  const char* name;
  std::function<std::string(const std::string&)> entry;
};

void PrintTo(const Target& t, std::ostream* out) { *out << t.name; }

class FuzzCorpusTest : public testing::TestWithParam<Target> {};

TEST_P(FuzzCorpusTest, EveryInputIsAcceptedOrRefusedClearly) {
  const auto dir = std::filesystem::path(WARPLING_SOURCE_DIR) / "fuzz/corpus" / GetParam().name;
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int accepted = 0, refused = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    const std::string input((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    try {
      error = GetParam().entry(input);
    } catch (const std::exception& ex) {
      ADD_FAILURE() << e.path().filename().string() << ": " << ex.what();
      continue;
    }
    (error.empty() ? accepted : refused)++;
  }
  // A corpus that only ever takes one branch has lost its point.
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Corpus, FuzzCorpusTest,
                         testing::Values(Target{"SceneLoader", fuzzing::SceneLoaderInput},
                                         Target{"SettingsFile", fuzzing::SettingsFileInput},
                                         Target{"InputScript", fuzzing::InputScriptInput},
                                         Target{"CollectibleRecord", fuzzing::CollectibleRecordInput},
                                         Target{"AnimatorController", fuzzing::AnimatorControllerInput},
                                         Target{"SoundRecipe", fuzzing::SoundRecipeInput},
                                         Target{"ParticleSystem", fuzzing::ParticleSystemInput},
                                         Target{"SpriteFile", fuzzing::SpriteFileInput},
                                         Target{"TiledMap", fuzzing::TiledMapInput}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

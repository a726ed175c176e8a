#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "TempAssets.hpp"
#include "engine/Core/Log.hpp"
#include "engine/Core/SettingsStore.hpp"

using namespace engine;
using testing_support::TempDir;

namespace {

TEST(SettingsStoreTest, KeepsIntegersAndTextsAcrossRuns) {
  TempDir dir;
  {
    SettingsStore store(dir.Path() / "settings.json");
    EXPECT_EQ(store.GetInt("levelProgression", 1), 1);
    store.SetInt("levelProgression", 7);
    store.SetString("collectible_data", "1:0,2:1");
  }
  SettingsStore again(dir.Path() / "settings.json");
  EXPECT_EQ(again.GetInt("levelProgression", 1), 7);
  EXPECT_EQ(again.GetString("collectible_data"), "1:0,2:1");
  EXPECT_EQ(again.GetInt("collectible_data", 5), 5);  // a text is not an integer
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "settings.json.tmp"));
}

TEST(SettingsStoreTest, AnUnreadableFileIsSetAsideAndTheGameStartsFromDefaults) {
  const char* broken[] = {"{not json", "[1, 2]", R"({"a": 1.5})", R"({"a": 99999999999})", R"({"a": [1]})"};
  for (const char* text : broken) {
    TempDir dir;
    dir.Write("settings.json", text);
    Log log;
    log.SetEchoToStderr(false);
    std::vector<std::string> warnings;
    log.AddSink([&](LogLevel l, const std::string& m) {
      if (l == LogLevel::Warning) warnings.push_back(m);
    });
    SettingsStore store(dir.Path() / "settings.json", &log);
    EXPECT_EQ(store.GetInt("a", 3), 3) << text;
    ASSERT_EQ(warnings.size(), 1u) << text;
    EXPECT_NE(warnings[0].find("is unreadable"), std::string::npos);
    EXPECT_NE(warnings[0].find("starting from defaults"), std::string::npos);
    // The broken file is kept beside, under a new name, untouched.
    int asides = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path()))
      if (e.path().filename().string().rfind("settings.json.broken-", 0) == 0) {
        ++asides;
        std::ifstream in(e.path());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
      }
    EXPECT_EQ(asides, 1);
    store.SetInt("a", 4);
    EXPECT_EQ(SettingsStore(dir.Path() / "settings.json").GetInt("a"), 4);
  }
}

TEST(SettingsStoreTest, AnUnwritableFolderWarnsOnceAndKeepsValuesInMemory) {
  TempDir dir;
  dir.Write("blocker", "a file where the data folder should be");
  Log log;
  log.SetEchoToStderr(false);
  int warnings = 0;
  log.AddSink([&](LogLevel l, const std::string&) { warnings += l == LogLevel::Warning; });
  SettingsStore store(dir.Path() / "blocker" / "settings.json", &log);
  store.SetInt("x", 1);
  store.SetInt("x", 2);
  EXPECT_EQ(store.GetInt("x"), 2);
  EXPECT_EQ(warnings, 1);
}

// A child process writes a stream of values and is killed at random moments;
// the file must always read back as a whole, with a value that was written.
TEST(SettingsStoreTest, SurvivesBeingKilledInTheMiddleOfWrites) {
  TempDir dir;
  const auto file = dir.Path() / "settings.json";
  SettingsStore(file).SetInt("counter", 0);  // the old value every kill must leave at worst
  srand(1234);
  int last = -1;
  for (int round = 0; round < 40; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SettingsStore store(file);
      for (int i = 0;; ++i) {
        store.SetInt("counter", i);
        store.SetString("padding", std::string(static_cast<size_t>(200 + i % 3000), 'x'));
      }
    }
    usleep(static_cast<useconds_t>(500 + rand() % 8000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(file)) << "round " << round;
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    nlohmann::json j;
    ASSERT_NO_THROW(j = nlohmann::json::parse(text)) << "round " << round << ": " << text.substr(0, 80);
    ASSERT_TRUE(j.contains("counter"));
    last = j["counter"].get<int>();
    ASSERT_GE(last, 0);
  }
}

}  // namespace

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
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
  const char* broken[] = {"{not json", "[1, 2]", R"({"a": 1.5})", R"({"a": 99999999999})", R"({"a": [1]})",
                          R"({"a": 18446744073709551615})", R"({"a": 2147483648})"};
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

// A child process writes a stream of values and is killed at random moments.
// After each save returns it tells the parent, through shared memory, which
// value that key now holds; the file must then hold, for each key, exactly
// that value or the next one (the save in flight).
TEST(SettingsStoreTest, SurvivesBeingKilledInTheMiddleOfWrites) {
  TempDir dir;
  const auto file = dir.Path() / "settings.json";
  SettingsStore(file).SetInt("counter", 0);
  struct Saved { int counter, padding; };
  auto* saved = static_cast<volatile Saved*>(
      mmap(nullptr, sizeof(Saved), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(saved, MAP_FAILED);
  // A text of varying length that says which save wrote it.
  auto padding = [](int i) { return std::to_string(i) + ":" + std::string(static_cast<size_t>(200 + i % 3000), 'x'); };
  srand(1234);
  int counter = 0, pad = -1, advanced = 0;
  for (int round = 0; round < 40; ++round) {
    saved->counter = counter;
    saved->padding = pad;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SettingsStore store(file);
      for (int i = store.GetInt("counter") + 1;; ++i) {
        store.SetInt("counter", i);
        saved->counter = i;
        store.SetString("padding", padding(i));
        saved->padding = i;
      }
    }
    // Let the child get going (a loaded machine starts it late), then kill it
    // at a random moment of its stream of saves.
    for (int waited = 0; saved->counter == counter && waited < 20000; ++waited) usleep(100);
    usleep(static_cast<useconds_t>(rand() % 8000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(file)) << "round " << round;
    const std::string text = dir.Read("settings.json");
    nlohmann::json j;
    ASSERT_NO_THROW(j = nlohmann::json::parse(text)) << "round " << round << ": " << text.substr(0, 80);
    ASSERT_TRUE(j.contains("counter") && j["counter"].is_number_integer()) << text.substr(0, 80);
    const int fileCounter = j["counter"].get<int>();
    EXPECT_TRUE(fileCounter == saved->counter || fileCounter == saved->counter + 1)
        << "round " << round << ": counter " << fileCounter << " in the file, last saved " << saved->counter;
    const int filePad = j.contains("padding") ? std::stoi(j["padding"].get<std::string>()) : -1;
    EXPECT_TRUE(filePad == saved->padding || filePad == saved->counter)
        << "round " << round << ": padding " << filePad << " in the file, last saved " << saved->padding;
    if (filePad >= 0) {
      EXPECT_EQ(j["padding"].get<std::string>(), padding(filePad)) << "round " << round;
    }
    advanced += fileCounter > counter;
    counter = fileCounter;
    pad = filePad;
  }
  munmap(const_cast<Saved*>(saved), sizeof(Saved));
  EXPECT_GT(advanced, 20);   // the kills landed while saves were going on
}

TEST(SettingsStoreTest, TextThatIsNotUtf8IsRefusedAndChangesNothing) {
  TempDir dir;
  const auto file = dir.Path() / "settings.json";
  SettingsStore store(file);
  store.SetString("name", "Warpling");
  const std::string before = dir.Read("settings.json");
  EXPECT_THROW(store.SetString("name", "bad \xff byte"), std::invalid_argument);
  EXPECT_THROW(store.SetString("\xc3", "x"), std::invalid_argument);
  EXPECT_THROW(store.SetInt("\xc3", 1), std::invalid_argument);
  EXPECT_EQ(store.GetString("name"), "Warpling");
  EXPECT_FALSE(store.HasKey("\xc3"));
  EXPECT_EQ(dir.Read("settings.json"), before);
  store.SetInt("later", 2);   // the store still saves
  EXPECT_EQ(SettingsStore(file).GetInt("later"), 2);
}

// Runs `body` in a child process and returns its exit status; the child
// may change its limits and identity without touching the test runner.
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A full disk and a read-only data folder: each gives one warning, the old
// file stays whole and the game goes on with the new values in memory.
TEST(SettingsStoreTest, AFullDiskOrAReadOnlyFolderWarnsOnceAndKeepsTheOldFile) {
  struct Case {
    const char* name;
    std::function<bool(const std::filesystem::path& dir)> restrict;   // in the child
  };
  const Case cases[] = {
      {"full disk",
       [](const std::filesystem::path&) {
         // Files may not grow past 1 kB: writes fail as on a full disk (EFBIG).
         signal(SIGXFSZ, SIG_IGN);
         rlimit limit{1024, 1024};
         return setrlimit(RLIMIT_FSIZE, &limit) == 0;
       }},
      {"read-only folder",
       [](const std::filesystem::path& dir) {
         // Root writes anywhere: the child becomes an ordinary user.
         if (::chmod(dir.c_str(), 0555) != 0 || ::chmod((dir / "settings.json").c_str(), 0644) != 0) return false;
         if (getuid() == 0 && setuid(65534) != 0) return false;
         return access(dir.c_str(), W_OK) != 0;
       }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto file = dir.Path() / "settings.json";
    SettingsStore(file).SetString("old", "kept");
    const std::string before = dir.Read("settings.json");
    const int status = InChild([&] {
      if (!c.restrict(dir.Path())) return 77;
      Log log;
      log.SetEchoToStderr(false);
      std::vector<std::string> warnings;
      log.AddSink([&](LogLevel l, const std::string& m) {
        if (l != LogLevel::Info) warnings.push_back(m);
      });
      SettingsStore store(file, &log);
      if (store.GetString("old") != "kept") return 1;
      for (int i = 0; i < 5; ++i) store.SetString("big", std::string(4000, 'x'));
      store.SetInt("level", 3);
      if (warnings.size() != 1 || warnings[0].find("could not be written") == std::string::npos) return 2;
      if (store.GetInt("level") != 3 || store.GetString("big").size() != 4000) return 3;
      return 0;
    });
    if (status == 77) {
      ADD_FAILURE() << c.name << ": the child could not restrict itself";
      continue;
    }
    EXPECT_EQ(status, 0) << c.name << " (1: old value lost, 2: not exactly one warning, 3: memory values lost)";
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(dir.Read("settings.json"), before) << c.name;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "settings.json.tmp")) << c.name;
  }
}

}  // namespace

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>

#include "KilledCopies.hpp"
#include "TempAssets.hpp"
#include "engine/Core/Log.hpp"
#include "engine/Core/SettingsStore.hpp"

using namespace engine;
using namespace testing_support;

namespace {

// The steps of one write to the disk (the store's step hook).
constexpr int WRITE_STEPS = 8;

TEST(SettingsStoreTest, KeepsIntegersAndTextsAcrossRuns) {
  TempDir dir;
  {
    SettingsStore store(dir.Path() / "settings.json");
    EXPECT_EQ(store.GetInt("levelProgression", 1), 1);
    store.SetInt("levelProgression", 7);
    store.SetString("collectible_data", "1:0,2:1");
  }
  // The first store is gone by now, so these values come from the disk.
  SettingsStore again(dir.Path() / "settings.json");
  EXPECT_EQ(again.GetInt("levelProgression", 1), 7);
  EXPECT_EQ(again.GetString("collectible_data"), "1:0,2:1");
  EXPECT_EQ(again.GetInt("collectible_data", 5), 5);  // a text is not an integer
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "settings.json.tmp"));
}

// Collects the warnings of its own log. The sink holds a pointer to this object, so it must not be
// copied or moved. The tests declare it before the store that uses the log, so that the log
// outlives the store.
struct Warnings {
  Log log;
  std::vector<std::string> lines;
  Warnings() {
    log.SetEchoToStderr(false);
    log.AddSink([this](LogLevel l, const std::string& m) {
      if (l == LogLevel::Warning) lines.push_back(m);
    });
  }
};

// Whatever stands where the file should be, the start never hangs, never
// reads without end, and keeps what it cannot read beside, untouched.
TEST(SettingsStoreTest, AFileThatCannotBeReadIsSetAsideAndTheGameStartsFromDefaults) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> make;
  };
  // The NUL text is given its length, 12, because a plain C string would end at the NUL. Opening a
  // FIFO for reading normally blocks until a writer comes, and /dev/zero has no end, so neither
  // can be opened and read through like an ordinary file.
  const Case cases[] = {
      {"not JSON", [](const TempDir& d) { d.Write("settings.json", "{not json"); }},
      {"a list", [](const TempDir& d) { d.Write("settings.json", "[1, 2]"); }},
      {"NUL bytes", [](const TempDir& d) { d.Write("settings.json", std::string("{\"a\": \"x\0y\"}", 12)); }},
      {"nested deep",
       [](const TempDir& d) {
         // The brackets match, so this is valid JSON and its depth is the one thing wrong with it.
         d.Write("settings.json", "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
       }},
      {"too large",
       [](const TempDir& d) {
         // The nine characters around the text put the file just over the limit.
         d.Write("settings.json", "{\"a\": \"" + std::string(SettingsStore::MAX_FILE_BYTES, 'x') + "\"}");
       }},
      {"a FIFO", [](const TempDir& d) { ASSERT_EQ(mkfifo((d.Path() / "settings.json").c_str(), 0644), 0); }},
      {"a link to /dev/zero",
       [](const TempDir& d) { std::filesystem::create_symlink("/dev/zero", d.Path() / "settings.json"); }},
      {"a link to a good file",
       [](const TempDir& d) {
         // Even a link to a readable file is refused: the test expects the fallback 3, not the 9
         // stored here, and the target must keep its text when the store saves later.
         d.Write("elsewhere.json", R"({"a": 9})");
         std::filesystem::create_symlink(d.Path() / "elsewhere.json", d.Path() / "settings.json");
       }},
      {"a folder", [](const TempDir& d) { std::filesystem::create_directory(d.Path() / "settings.json"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir);
    Warnings w;
    SettingsStore store(dir.Path() / "settings.json", &w.log);
    EXPECT_EQ(store.GetInt("a", 3), 3);
    ASSERT_EQ(w.lines.size(), 1u);
    EXPECT_NE(w.lines[0].find("is unreadable"), std::string::npos) << w.lines[0];
    EXPECT_NE(w.lines[0].find("starting from defaults"), std::string::npos);
    EXPECT_LT(w.lines[0].size(), 400u) << "the reason is short";
    int asides = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path()))
      asides += e.path().filename().string().rfind("settings.json.broken-", 0) == 0;
    EXPECT_EQ(asides, 1);
    store.SetInt("a", 4);
    // Read by a new store, so the 4 must have reached a fresh settings.json after the old one was
    // moved aside.
    EXPECT_EQ(SettingsStore(dir.Path() / "settings.json").GetInt("a"), 4);
    if (std::filesystem::exists(dir.Path() / "elsewhere.json")) {
      EXPECT_EQ(dir.Read("elsewhere.json"), R"({"a": 9})") << "the file a link points to is never written";
    }
  }
}

// One key of the wrong kind costs that key only, never the player's progress.
TEST(SettingsStoreTest, AKeyOfTheWrongKindIsConvertedOrDroppedWithAWarningAndTheRestIsKept) {
  struct Case {
    const char* value;
    std::optional<int> read;  // what GetInt("a", -7) gives; nullopt: dropped
  };
  // 12.0 is a whole number, and true and false count as 1 and 0, so these convert. The others are
  // dropped: 1.5 has a fraction, and 2147483648 and -2147483649 lie one past either end of a
  // 32-bit int.
  const Case cases[] = {
      {"12.0", 12},
      {"true", 1},
      {"false", 0},
      {"null", std::nullopt},
      {"[12]", std::nullopt},
      {"{\"x\": 1}", std::nullopt},
      {"1.5", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"18446744073709551615", std::nullopt},
      {"1e300", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TempDir dir;
    dir.Write("settings.json",
              std::string(R"({"levelProgression": 12, "a": )") + c.value + R"(, "collectible_data": "1:1,2:0"})");
    Warnings w;
    SettingsStore store(dir.Path() / "settings.json", &w.log);
    EXPECT_EQ(store.GetInt("levelProgression"), 12);
    EXPECT_EQ(store.GetString("collectible_data"), "1:1,2:0");
    EXPECT_EQ(store.HasKey("a"), c.read.has_value());
    EXPECT_EQ(store.GetInt("a", -7), c.read.value_or(-7));
    // Converted values warn too, so each row gives exactly one warning, and it names the odd key
    // alone.
    ASSERT_EQ(w.lines.size(), 1u);
    EXPECT_NE(w.lines[0].find("'a'"), std::string::npos) << w.lines[0];
    EXPECT_EQ(w.lines[0].find("levelProgression"), std::string::npos) << w.lines[0];
  }
}

TEST(SettingsStoreTest, ATextWhereANumberIsReadConvertsOrWarnsNeverSilently) {
  TempDir dir;
  dir.Write("settings.json", R"({"levelProgression": "12", "music_is_enable": "on", "name": 5})");
  Warnings w;
  SettingsStore store(dir.Path() / "settings.json", &w.log);
  EXPECT_TRUE(w.lines.empty()) << "texts and numbers are both fine in the file";
  EXPECT_EQ(store.GetInt("levelProgression", 1), 12);
  // "on" is no number, so the caller's fallback of 1 comes back, while "12" above was converted.
  EXPECT_EQ(store.GetInt("music_is_enable", 1), 1);
  EXPECT_EQ(store.GetString("name"), "5");
  EXPECT_EQ(store.GetInt("levelProgression", 1), 12);
  ASSERT_EQ(w.lines.size(), 3u) << "one warning a key";
  EXPECT_NE(w.lines[0].find("'levelProgression'"), std::string::npos);
  EXPECT_NE(w.lines[1].find("'music_is_enable'"), std::string::npos);
  EXPECT_NE(w.lines[2].find("'name'"), std::string::npos);
}

// Until the folder can be written, the changes wait in memory; they reach the
// disk at the next try, which comes every few seconds without a new change.
TEST(SettingsStoreTest, AnUnwritableFolderWarnsOnceKeepsValuesInMemoryAndTriesAgain) {
  TempDir dir;
  dir.Write("blocker", "a file where the data folder should be");
  Log log;
  log.SetEchoToStderr(false);
  int warnings = 0;
  log.AddSink([&](LogLevel l, const std::string&) { warnings += l == LogLevel::Warning; });
  const auto file = dir.Path() / "blocker" / "settings.json";
  SettingsStore store(file, &log);
  store.SetInt("x", 1);
  store.SetInt("x", 2);
  EXPECT_EQ(store.GetInt("x"), 2);
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(store.SaveFailing());
  store.RetryFailedSave(100);  // fails again, and waits before the next try
  std::filesystem::remove(dir.Path() / "blocker");
  store.RetryFailedSave(100 + SettingsStore::RETRY_SECONDS / 2);
  EXPECT_TRUE(store.SaveFailing()) << "not tried again so soon";
  store.RetryFailedSave(100 + SettingsStore::RETRY_SECONDS);
  EXPECT_FALSE(store.SaveFailing());
  EXPECT_EQ(SettingsStore(file).GetInt("x"), 2);
  EXPECT_EQ(warnings, 1);
}

// Test keys with the game's two kinds of rule: progress that only grows, and
// a record of finds that only gains (here: letters).
const bool HIGHEST_DECLARED = SettingsStore::DeclareMerge("test.highest", SettingsStore::Highest);
const bool LETTERS_DECLARED =
    SettingsStore::DeclareMerge("test.letters", [](const SettingsStore::Value& a, const SettingsStore::Value& b) {
      std::string all = std::get<std::string>(a);
      for (char c : std::get<std::string>(b))
        if (all.find(c) == std::string::npos) all += c;
      return SettingsStore::Value(all);
    });

// Two copies opened on one file, both before either saved: each write starts
// from the file as it is then, each key through its rule, and the writer's
// own view takes in what the other saved.
TEST(SettingsStoreTest, AWriteMergesWhatAnotherCopySavedKeyByKeyAndRefreshesTheView) {
  TempDir dir;
  const auto file = dir.Path() / "settings.json";
  SettingsStore(file).SetString("test.letters", "a");
  SettingsStore first(file), second(file);
  second.SetInt("test.highest", 6);
  second.SetString("test.letters", "ab");
  second.SetInt("switch", 1);
  second.SetString("only.second", "kept");
  first.SetInt("test.highest", 4);  // from its stale view
  first.SetString("test.letters", "ac");
  first.SetInt("switch", 0);  // the last writer's
  SettingsStore fresh(file);
  EXPECT_EQ(fresh.GetInt("test.highest"), 6);
  EXPECT_EQ(fresh.GetString("test.letters"), "abc");
  EXPECT_EQ(fresh.GetInt("switch", 7), 0);
  EXPECT_EQ(fresh.GetString("only.second"), "kept");
  // The writer reads what it wrote merged, and the other's keys.
  EXPECT_EQ(first.GetInt("test.highest"), 6);
  EXPECT_EQ(first.GetString("test.letters"), "abc");
  EXPECT_EQ(first.GetString("only.second"), "kept");

  // A higher value wins whichever copy has it; a number kept as text counts.
  second.SetInt("test.highest", 9);
  EXPECT_EQ(SettingsStore(file).GetInt("test.highest"), 9);
  dir.Write("settings.json", R"({"test.highest": "12"})");
  first.SetInt("test.highest", 10);
  EXPECT_EQ(SettingsStore(file).GetInt("test.highest"), 12);
  dir.Write("settings.json", R"({"test.highest": "many"})");
  first.SetInt("test.highest", 10);
  EXPECT_EQ(SettingsStore(file).GetInt("test.highest"), 10) << "a value that is no number gives way";
  // Deleting is a choice, not a stale view: it wins.
  first.DeleteKey("test.highest");
  EXPECT_FALSE(SettingsStore(file).HasKey("test.highest"));
}

// Set aside within one second (or one tick of a coarse clock): each keeps a name of its own.
TEST(SettingsStoreTest, TwoBrokenFilesSetAsideAtOnceAreBothKept) {
  TempDir dir;
  const auto file = dir.Path() / "settings.json";
  for (const char* broken : {"{first", "{second"}) {
    dir.Write("settings.json", broken);
    SettingsStore store(file);
  }
  std::set<std::string> kept;
  for (auto& e : std::filesystem::directory_iterator(dir.Path()))
    if (e.path().filename().string().rfind("settings.json.broken-", 0) == 0) kept.insert(dir.Read(e.path().filename()));
  EXPECT_EQ(kept, (std::set<std::string>{"{first", "{second"}));
}

// A child process writes a stream of values and is killed at a step of one
// of its writes, taken from a seeded schedule. After each save returns it
// tells the parent, through shared memory, which value that key now holds;
// the file must then hold, for each key, exactly that value or the next one
// (the save in flight).
TEST(SettingsStoreTest, SurvivesBeingKilledInTheMiddleOfWrites) {
  TempDir dir;
  const auto file = dir.Path() / "settings.json";
  SettingsStore(file).SetInt("counter", 0);
  struct Saved {
    int counter, padding;
  };
  auto* saved = static_cast<volatile Saved*>(
      mmap(nullptr, sizeof(Saved), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(saved, MAP_FAILED);
  // A text of varying length that says which save wrote it.
  auto padding = [](int i) { return std::to_string(i) + ":" + std::string(static_cast<size_t>(200 + i % 3000), 'x'); };
  std::mt19937 schedule(1234);
  int counter = 0, pad = -1, advanced = 0;
  for (int round = 0; round < 40; ++round) {
    saved->counter = counter;
    saved->padding = pad;
    // Any step of the next dozen writes.
    const int step = std::uniform_int_distribution<int>(0, 12 * WRITE_STEPS - 1)(schedule);
    KilledCopy child = StartCopy(
        [&] {
          SettingsStore store(file);
          StopAtStep(store, step);
          for (int i = store.GetInt("counter") + 1;; ++i) {
            store.SetInt("counter", i);
            saved->counter = i;
            store.SetString("padding", padding(i));
            saved->padding = i;
          }
          return 0;
        },
        SIGKILL);
    WaitForCopies({&child});
    ASSERT_TRUE(child.stopped) << "round " << round;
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
  EXPECT_GT(advanced, 20);  // the kills landed while saves were going on
}

// Two copies of the game on one data folder, each saving its own key as fast
// as it can, each killed at a step from a seeded schedule: the file is whole
// and holds, for each key, the value its writer last saw saved or the one in
// flight.
TEST(SettingsStoreTest, TwoCopiesSavingIntoOneFolderKeepEachOthersChanges) {
  TempDir dir;
  const auto file = dir.Path() / "settings.json";
  auto* saved = static_cast<volatile int*>(
      mmap(nullptr, 2 * sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(saved, MAP_FAILED);
  const char* keys[] = {"a", "b"};
  std::mt19937 schedule(99);
  for (int round = 0; round < 12; ++round) {
    KilledCopy children[2];
    for (int w = 0; w < 2; ++w) {
      saved[w] = SettingsStore(file).GetInt(keys[w]);
      const int step = std::uniform_int_distribution<int>(WRITE_STEPS, 30 * WRITE_STEPS)(schedule);
      children[w] = StartCopy(
          [&, w] {
            SettingsStore store(file);
            StopAtStep(store, step);
            for (int i = store.GetInt(keys[w]) + 1;; ++i) {
              store.SetInt(keys[w], i);
              saved[w] = i;
            }
            return 0;
          },
          SIGKILL);
    }
    WaitForCopies({&children[0], &children[1]});
    nlohmann::json j;
    ASSERT_NO_THROW(j = nlohmann::json::parse(dir.Read("settings.json"))) << "round " << round;
    for (int w = 0; w < 2; ++w) {
      ASSERT_TRUE(j.contains(keys[w])) << "round " << round << ": the other copy's save lost key " << keys[w];
      const int value = j[keys[w]].get<int>();
      EXPECT_TRUE(value == saved[w] || value == saved[w] + 1)
          << "round " << round << " key " << keys[w] << ": " << value << " in the file, last saved " << saved[w];
    }
  }
  EXPECT_GT(SettingsStore(file).GetInt("a") + SettingsStore(file).GetInt("b"), 24) << "both wrote all along";
  int strays = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.Path()))
    strays += e.path().filename() != "settings.json" && e.path().filename() != "settings.json.lock";
  SettingsStore(file).SetInt("c", 1);  // the next save sweeps the killed writers' temporary files
  int after = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.Path()))
    after += e.path().filename() != "settings.json" && e.path().filename() != "settings.json.lock";
  EXPECT_EQ(after, 0) << strays << " stray files before";
  munmap(const_cast<int*>(saved), 2 * sizeof(int));
}

TEST(SettingsStoreTest, ALinkWhereTheTemporaryFileGoesIsNeverWrittenThrough) {
  TempDir dir;
  dir.Write("victim.txt", "precious");
  for (const char* name : {"settings.json.tmp", "settings.json.lock"}) {
    std::filesystem::remove(dir.Path() / "settings.json.tmp");
    std::filesystem::create_symlink(dir.Path() / "victim.txt", dir.Path() / name);
  }
  Warnings w;
  SettingsStore store(dir.Path() / "settings.json", &w.log);
  // The lock file is a link here, so this save is refused with a warning and the linked text stays
  // as it was.
  store.SetInt("levelProgression", 5);
  EXPECT_EQ(dir.Read("victim.txt"), "precious");
  ASSERT_EQ(w.lines.size(), 1u) << "a link as the lock file is refused";
  std::filesystem::remove(dir.Path() / "settings.json.lock");
  // With the link gone the same store saves again, and the warning count stays at one.
  store.SetInt("levelProgression", 6);
  EXPECT_EQ(dir.Read("victim.txt"), "precious");
  EXPECT_EQ(SettingsStore(dir.Path() / "settings.json").GetInt("levelProgression"), 6);
  EXPECT_EQ(w.lines.size(), 1u);
}

TEST(SettingsStoreTest, ChangesInABatchReachTheDiskTogether) {
  TempDir dir;
  const auto file = dir.Path() / "settings.json";
  SettingsStore store(file);
  {
    // Changes inside a batch show in memory at once and go to disk when the outermost batch ends;
    // the end of the inner one writes nothing.
    SettingsStore::Batch together(store);
    store.SetString("collectible_data", "1:1");
    {
      SettingsStore::Batch inner(store);
      store.SetInt("levelProgression", 2);
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before the outer batch ends";
    EXPECT_EQ(store.GetInt("levelProgression"), 2);
  }
  SettingsStore again(file);
  EXPECT_EQ(again.GetString("collectible_data"), "1:1");
  EXPECT_EQ(again.GetInt("levelProgression"), 2);
}

TEST(SettingsStoreTest, TextThatIsNotUtf8IsRefusedAndChangesNothing) {
  TempDir dir;
  const auto file = dir.Path() / "settings.json";
  SettingsStore store(file);
  store.SetString("name", "Warpling");
  const std::string before = dir.Read("settings.json");
  // The byte ff never occurs in UTF-8, and c3 opens a two-byte character that has no second byte
  // here. Keys are checked as well as values, and a refused call leaves both memory and file as
  // they were.
  EXPECT_THROW(store.SetString("name", "bad \xff byte"), std::invalid_argument);
  EXPECT_THROW(store.SetString("\xc3", "x"), std::invalid_argument);
  EXPECT_THROW(store.SetInt("\xc3", 1), std::invalid_argument);
  EXPECT_EQ(store.GetString("name"), "Warpling");
  EXPECT_FALSE(store.HasKey("\xc3"));
  EXPECT_EQ(dir.Read("settings.json"), before);
  store.SetInt("later", 2);  // the store still saves
  EXPECT_EQ(SettingsStore(file).GetInt("later"), 2);
}

// Runs `body` in a child process and returns its exit status; the child
// may change its limits and identity without touching the test runner.
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  // _exit leaves without running exit handlers or flushing stdio buffers, so the child does not
  // print the runner's pending output a second time.
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  // A death by signal becomes 100 plus its number, apart from the codes 0 to 3 and 77 that the
  // body below returns.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A full disk and a read-only data folder: each gives one warning, the old
// file stays whole and the game goes on with the new values in memory.
TEST(SettingsStoreTest, AFullDiskOrAReadOnlyFolderWarnsOnceAndKeepsTheOldFile) {
  struct Case {
    const char* name;
    std::function<bool(const std::filesystem::path& dir)> restrict;  // in the child
  };
  const Case cases[] = {
      {"full disk",
       [](const std::filesystem::path&) {
         // Files may not grow past 1 kB: writes fail as on a full disk (EFBIG).
         signal(SIGXFSZ, SIG_IGN);
         // Ignoring the signal is what turns the limit into a failed write; its default action
         // would end the child.
         rlimit limit{1024, 1024};
         return setrlimit(RLIMIT_FSIZE, &limit) == 0;
       }},
      {"read-only folder",
       [](const std::filesystem::path& dir) {
         // Root writes anywhere: the child becomes an ordinary user.
         if (::chmod(dir.c_str(), 0555) != 0 || ::chmod((dir / "settings.json").c_str(), 0644) != 0) return false;
         // The modes are changed first, while the process still has the right to do so; 0644 keeps
         // the settings readable for the new user.
         if (getuid() == 0 && setuid(65534) != 0) return false;
         // access checks the real user, which setuid has just changed when run as root, and so
         // confirms that the folder does refuse writes.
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
      // These five saves and the one below fail in both cases, for 4000 characters exceed the
      // 1024-byte limit too, yet just one warning may come.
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
    // Makes the folder writable again, since entries cannot be removed from a read-only one.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(dir.Read("settings.json"), before) << c.name;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "settings.json.tmp")) << c.name;
  }
}

}  // namespace

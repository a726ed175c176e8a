// Two copies of the game on one data folder, each finishing a level: neither
// takes back what the other saved, whenever either is killed.
#include <sys/mman.h>

#include <optional>
#include <random>
#include <set>

#include "EventSystem/Event/Collectible/CollectiblePickedUp.hpp"
#include "EventSystem/Event/Level/LevelEndEvent.hpp"
#include "Helpers/LevelRecords.hpp"
#include "KilledCopies.hpp"
#include "LevelWorld.hpp"
#include "Services/DataService.hpp"

using namespace level_testing;
using namespace testing_support;

namespace {

class TwoCopiesTest : public LevelWorld {
 protected:
  TwoCopiesTest() {
    for (const char* name : {"Level3", "Level5", "Level8"}) assets.Scene(name, WiredScene(LEVEL_CONTROLLER));
  }
  // A copy of the game playing `level`, over the shared data folder.
  std::unique_ptr<engine::Engine> Open(const std::string& level) {
    Start(level, data.Path());
    return std::move(engine);
  }
  // Takes the level's relic and enters its exit.
  static void Finish(engine::Engine& copy) {
    auto& bus = *copy.FindObjectOfType<EventDispatcherService>();
    bus.DispatchEvent(CollectiblePickedUp());
    bus.DispatchEvent(LevelEndEvent());
  }
  // The stored progress: the level progression and the levels whose relic was found.
  std::pair<int, std::set<int>> Stored() {
    engine::SettingsStore stored(data.Path() / "settings.json");
    std::set<int> found;
    for (auto [level, flag] : DataService::ConvertStringToDictionnary(stored.GetString(DataService::COLLECTIBLE_DATA)))
      if (flag == 1) found.insert(level);
    return {stored.GetInt("levelProgression", 1), found};
  }
  // The stored best time of a level, if any.
  std::optional<int32_t> StoredTime(int level) {
    engine::SettingsStore stored(data.Path() / "settings.json");
    if (!stored.HasKey(LevelRecords::TimeKey(level))) return std::nullopt;
    return stored.GetInt(LevelRecords::TimeKey(level));
  }
  // Progression 6, the relics of levels 1 and 2 found.
  void StartingProgress() {
    std::filesystem::remove_all(data.Path());
    engine::SettingsStore store(data.Path() / "settings.json");
    store.SetInt("levelProgression", 6);
    store.SetString(DataService::COLLECTIBLE_DATA, "1:1,2:1," + std::string("3:0,4:0,5:0,6:0,7:0,8:0,9:0,10:0"));
  }

  // In memory where the system has such a folder: the kills need no disk,
  // and five hundred runs of flushed writes would take long.
  testing_support::TempDir data{std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : ""};
};

TEST_F(TwoCopiesTest, ACopyOpenSinceBeforeAnotherFinishedALevelKeepsItsProgressAndShowsIt) {
  StartingProgress();
  auto older = Open("Level3");
  auto other = Open("Level5");
  Finish(*other);
  EXPECT_EQ(Stored(), std::make_pair(6, std::set<int>{1, 2, 5}));
  Finish(*older);  // its view: progression 6 before Level5, no relic of level 5
  EXPECT_EQ(Stored(), std::make_pair(6, std::set<int>{1, 2, 3, 5}));
  // The older copy now reads the other's progress too.
  EXPECT_TRUE(older->FindObjectOfType<DataService>()->HasCollectibleByLevel(5));
  auto newer = Open("Level8");
  Finish(*newer);
  Finish(*older);  // Level3 again, long after
  EXPECT_EQ(Stored(), std::make_pair(9, std::set<int>{1, 2, 3, 5, 8}));
  EXPECT_EQ(older->GetSettings().GetInt("levelProgression"), 9);
}

TEST_F(TwoCopiesTest, TwoCopiesFinishingOneLevelKeepTheBetterRecordOfBoth) {
  StartingProgress();
  auto slow = Open("Level5");
  auto fast = Open("Level5");
  for (int i = 0; i < 20; ++i) fast->RunFrame(DT);
  Finish(*fast);
  const auto fastTime = StoredTime(5);
  ASSERT_TRUE(fastTime);
  for (int i = 0; i < 60; ++i) slow->RunFrame(DT);
  Finish(*slow);  // its view: no record of level 5 at all
  EXPECT_EQ(StoredTime(5), fastTime) << "the slower finish, written last, does not take the best time back";
  engine::SettingsStore stored(data.Path() / "settings.json");
  // Each copy counted its one try over the record it read (none): the higher
  // of the two is kept, never both added to what both had read.
  EXPECT_EQ(stored.GetInt(LevelRecords::TriesKey(5)), 1);
  EXPECT_EQ(LevelRecords(slow->GetSettings(), slow->GetLog()).Read(5).timeMs, fastTime)
      << "the slower copy now reads the better time";
}

// Both copies start from the same stored progress and finish Level8 and
// Level5 together or one after the other, each killed (or not) at a step of
// its save, from a seeded schedule: a SIGKILL ends a copy there; SIGTERM and
// SIGINT ask it to quit, as the windowed game takes them. Whatever a copy
// saved before it was stopped stays, and nothing stored before is lost.
TEST_F(TwoCopiesTest, KillingEitherCopyAtAnyStepOfItsSaveLosesNoRelicAndNoUnlockedLevel) {
  struct Shared {
    int loaded[2], go[2], saved[2];
  };
  auto* shared = static_cast<volatile Shared*>(
      mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(shared, MAP_FAILED);
  const int levels[2] = {8, 5};
  constexpr int WRITE_STEPS = 8;  // the steps of one write (the store's step hook)
  enum Order { TOGETHER, EIGHT_FIRST, FIVE_FIRST };
  std::mt19937 schedule(2027);
  int runs = 0, bothSaved = 0, killedInWrite = 0;
  for (auto [signal, count] : {std::pair{SIGKILL, 300}, {SIGTERM, 100}, {SIGINT, 100}}) {
    for (int run = 0; run < count; ++run, ++runs) {
      // A step of the level end's one write, or none (that copy is not stopped).
      int steps[2];
      for (int& step : steps) step = std::uniform_int_distribution<int>(-1, WRITE_STEPS - 1)(schedule);
      const auto order = static_cast<Order>(std::uniform_int_distribution<int>(0, 2)(schedule));
      SCOPED_TRACE("signal " + std::to_string(signal) + " run " + std::to_string(run) + ": steps " +
                   std::to_string(steps[0]) + "/" + std::to_string(steps[1]) + " order " + std::to_string(order));
      StartingProgress();
      for (int c = 0; c < 2; ++c) {
        shared->loaded[c] = 0;
        shared->go[c] = 0;
        shared->saved[c] = 0;
      }
      KilledCopy copies[2];
      for (int c = 0; c < 2; ++c)
        copies[c] = StartCopy(
            [&, c] {
              QuitOnTermAndInt();
              auto copy = Open("Level" + std::to_string(levels[c]));
              StopAtStep(copy->GetSettings(), steps[c]);
              shared->loaded[c] = 1;
              while (!shared->go[c]) usleep(50);
              Finish(*copy);
              shared->saved[c] = 1;
              return 0;
            },
            signal);
      // Both views are the starting ones before either copy goes on. A copy
      // that ends before it has loaded fails the test rather than hang it.
      for (int c = 0; c < 2; ++c)
        while (!shared->loaded[c]) {
          int status = 0;
          if (waitpid(copies[c].pid, &status, WNOHANG) == copies[c].pid) {
            kill(copies[1 - c].pid, SIGKILL);
            waitpid(copies[1 - c].pid, nullptr, 0);
            FAIL() << "the copy playing Level" << levels[c] << " ended before it loaded (status " << status << ")";
          }
          usleep(50);
        }
      auto release = [&](int c) { shared->go[c] = 1; };
      if (order == TOGETHER) {
        release(0);
        release(1);
        WaitForCopies({&copies[0], &copies[1]});
      } else {
        // The second starts once the first has ended, stopped or not.
        const int first = order == EIGHT_FIRST ? 0 : 1;
        release(first);
        WaitForCopies({&copies[first]});
        release(1 - first);
        WaitForCopies({&copies[1 - first]});
      }
      const auto [progression, found] = Stored();
      EXPECT_GE(progression, 6);
      EXPECT_TRUE(found.count(1) && found.count(2)) << "a relic found before was lost";
      for (int c = 0; c < 2; ++c) {
        // The record is saved in the same write as the relic, or not at all.
        EXPECT_EQ(StoredTime(levels[c]).has_value(), found.count(levels[c]) == 1) << "Level" << levels[c];
        if (!shared->saved[c]) continue;
        EXPECT_GE(progression, levels[c] + 1) << "Level" << levels[c] << "'s unlock was lost";
        EXPECT_TRUE(found.count(levels[c])) << "Level" << levels[c] << "'s relic was lost";
      }
      for (const auto& e : std::filesystem::directory_iterator(data.Path()))
        EXPECT_EQ(e.path().filename().string().find(".broken"), std::string::npos) << "the file was torn";
      bothSaved += shared->saved[0] && shared->saved[1];
      killedInWrite += (copies[0].stopped && !shared->saved[0]) + (copies[1].stopped && !shared->saved[1]);
    }
  }
  munmap(const_cast<Shared*>(shared), sizeof(Shared));
  EXPECT_EQ(runs, 500);
  // The schedule reaches both kinds of end.
  EXPECT_GT(bothSaved, 100);
  EXPECT_GT(killedInWrite, 100);
}

}  // namespace

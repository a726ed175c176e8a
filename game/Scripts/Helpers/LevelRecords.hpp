#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace engine {
class SettingsStore;
class Log;
}  // namespace engine

// One finish of a level, as the level controller measured it.
struct LevelFinish {
  int32_t timeMs = 0;       // from the last (re)start of the level to the exit, in game time
  int32_t teleporters = 0;  // placed since that (re)start
  int32_t deaths = 0;       // in this visit of the level, before the finish
  int32_t tries = 1;        // starts of the level in this visit, the finishing one included
};

// The best of every finish of a level, each figure on its own: the best time
// and the fewest teleporters may come from different runs. Absent until the
// level is first finished.
struct LevelRecord {
  std::optional<int32_t> timeMs, teleporters, deaths;
  int32_t tries = 0;
  bool Finished() const { return timeMs.has_value(); }
};

// The records of every level in the settings store, one whole number a key:
// "record_time_N" (milliseconds), "record_teleporters_N", "record_deaths_N"
// and "record_tries_N". Two copies of the game keep the better of both: the
// lowest for the bests, the highest for the tries. Tries merge by the highest
// rather than by a sum, since the store gives a rule only the two values and
// not what both started from: a sum would count the tries both copies read
// at start twice, the highest only forgets the other copy's tries of that
// same stretch. A stored value that is not a record (negative, a zero time,
// not a number) is named in a warning, once for each key, and read as absent.
class LevelRecords {
 public:
  static std::string TimeKey(int32_t level);
  static std::string TeleportersKey(int32_t level);
  static std::string DeathsKey(int32_t level);
  static std::string TriesKey(int32_t level);

  LevelRecords(engine::SettingsStore& store, engine::Log& log) : store_(store), log_(log) {}

  LevelRecord Read(int32_t level);
  // Lays a finish over the stored record and returns the record before it.
  // Inside the level end's Batch, so it reaches the disk with the rest.
  LevelRecord Write(int32_t level, const LevelFinish& finish);

 private:
  std::optional<int32_t> ReadKey(const std::string& key, int32_t lowest);

  engine::SettingsStore& store_;
  engine::Log& log_;
  std::set<std::string> warned_;
};

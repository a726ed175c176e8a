/*
 * Keeps four numbers per level in the settings store: the lowest time, teleporter count and death
 * count, and a running total of tries. Read leaves out values that cannot be records, and Write
 * builds on Read to fold in a finish. The merge rules declared at startup prefer the lower or
 * higher value in the same sense, so merging does not undo a better record.
 */
#include "Helpers/LevelRecords.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

#include "Services/DataService.hpp"
#include "engine/Core/Log.hpp"
#include "engine/Core/SettingsStore.hpp"

namespace {
using Value = engine::SettingsStore::Value;

// A stored whole number at or above `lowest`, a number held as text counting as it.
std::optional<int32_t> Whole(const Value& value, int32_t lowest) {
  int32_t n = 0;
  if (const auto* i = std::get_if<int32_t>(&value)) n = *i;
  else {
    const std::string& text = std::get<std::string>(value);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be the number: "12" gives 12, while "12a", " 12" and a value too large
    // for 32 bits give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  }
  if (n < lowest) return std::nullopt;
  return n;
}

// The better of two records by `better`; a broken one gives way to the other.
template <int32_t LOWEST, bool HIGHER_WINS> Value Better(const Value& stored, const Value& mine) {
  const auto a = Whole(stored, LOWEST), b = Whole(mine, LOWEST);
  // With both broken this returns `mine`; on a tie the line below keeps `stored`.
  if (!a || !b) return a ? stored : mine;
  return (HIGHER_WINS ? *a >= *b : *a <= *b) ? stored : mine;
}

// Exists for its side effect: initialising this constant runs the declarations.
const bool MERGED = [] {
  for (int32_t level = 1; level <= DataService::LEVEL_COUNT; ++level) {
    engine::SettingsStore::DeclareMerge(LevelRecords::TimeKey(level), Better<1, false>);
    engine::SettingsStore::DeclareMerge(LevelRecords::TeleportersKey(level), Better<0, false>);
    engine::SettingsStore::DeclareMerge(LevelRecords::DeathsKey(level), Better<0, false>);
    // Tries take the higher count, not the sum: 10 and 12 merge to 12.
    engine::SettingsStore::DeclareMerge(LevelRecords::TriesKey(level), Better<0, true>);
  }
  return true;
}();

int32_t Lower(const std::optional<int32_t>& stored, int32_t mine) { return stored && *stored < mine ? *stored : mine; }
}  // namespace

std::string LevelRecords::TimeKey(int32_t level) { return "record_time_" + std::to_string(level); }
std::string LevelRecords::TeleportersKey(int32_t level) { return "record_teleporters_" + std::to_string(level); }
std::string LevelRecords::DeathsKey(int32_t level) { return "record_deaths_" + std::to_string(level); }
std::string LevelRecords::TriesKey(int32_t level) { return "record_tries_" + std::to_string(level); }

std::optional<int32_t> LevelRecords::ReadKey(const std::string& key, int32_t lowest) {
  if (!store_.HasKey(key)) return std::nullopt;
  // Below any record: what a text that holds no number reads as (the store names that itself).
  const int32_t notANumber = std::numeric_limits<int32_t>::min();
  const int32_t n = store_.GetInt(key, notANumber);
  if (n >= lowest) return n;
  // The insert succeeds only for a key not yet in the set, so repeated reads do not repeat the
  // warning.
  if (warned_.insert(key).second)
    log_.Warning("[LevelRecords] '" + key + "' holds " + (n == notANumber ? "no number" : std::to_string(n)) +
                 ", which is not a record; it is left out.");
  return std::nullopt;
}

LevelRecord LevelRecords::Read(int32_t level) {
  LevelRecord record;
  record.timeMs = ReadKey(TimeKey(level), 1);
  record.teleporters = ReadKey(TeleportersKey(level), 0);
  record.deaths = ReadKey(DeathsKey(level), 0);
  record.tries = ReadKey(TriesKey(level), 0).value_or(0);
  return record;
}

LevelRecord LevelRecords::Write(int32_t level, const LevelFinish& finish) {
  // Must be read before the writes below, since the caller gets the record as it stood before this
  // finish.
  const LevelRecord before = Read(level);
  // A time of 0 is stored as 1, the lowest value Read accepts.
  store_.SetInt(TimeKey(level), Lower(before.timeMs, std::max(finish.timeMs, 1)));
  store_.SetInt(TeleportersKey(level), Lower(before.teleporters, finish.teleporters));
  store_.SetInt(DeathsKey(level), Lower(before.deaths, finish.deaths));
  // A finish counts as at least one try, so 7 earlier tries and a reported 0 give 8. The sum is
  // 64-bit and capped, so it cannot wrap to a negative count.
  const int64_t tries = int64_t(before.tries) + std::max(finish.tries, 1);
  store_.SetInt(TriesKey(level), static_cast<int32_t>(std::min<int64_t>(tries, std::numeric_limits<int32_t>::max())));
  return before;
}

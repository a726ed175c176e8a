// Fuzzes the collectible record: its two conversions, and DataService
// reading it from the settings store and saving a pickup into it.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "FuzzEntries.hpp"
#include "Services/DataService.hpp"
#include "engine/Core/Engine.hpp"

namespace fuzzing {

namespace fs = std::filesystem;

namespace {

// A level listed with a flag other than 1 counts as not found, the same as one that is not listed.
bool Found(const DataService::CollectibleDictionnary& map, int32_t level) {
  return std::any_of(map.begin(), map.end(), [&](auto& e) { return e.first == level && e.second == 1; });
}

// Works on the conversions alone, without an engine or a store, so a failure here points at the
// parsing or the writing.
void CheckConversions(const std::string& input) {
  bool malformed = false;
  const auto map = DataService::ConvertStringToDictionnary(input, &malformed);
  for (size_t i = 0; i < map.size(); ++i)
    for (size_t j = i + 1; j < map.size(); ++j)
      if (map[i].first == map[j].first) throw BrokenInvariant("a level listed twice after reading");
  // Commas separate entries, so a record with two of them must give three entries unless it was
  // reported malformed.
  if (!malformed && map.size() != static_cast<size_t>(std::count(input.begin(), input.end(), ',') + 1))
    throw BrokenInvariant("entries went missing from a record read as whole");
  const std::string text = DataService::ConvertDictionnaryToString(map);
  bool again = false;
  // The malformed flag must equal map.empty(): text written from an empty map has to read as
  // malformed, and other written text must not.
  if (DataService::ConvertStringToDictionnary(text, &again) != map || again != map.empty())
    throw BrokenInvariant("the record does not survive writing and reading back: '" + text + "'");
}

}  // namespace

std::string CollectibleRecordInput(const std::string& input) {
  CheckConversions(input);

  const fs::path dir = ScratchRoot() / ("warpling-fuzz-record-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string warning;
  {
    // The sink writes to a string declared outside this scope, so it outlives the engine. The
    // scope also ends the engine before its folder is removed below.
    engine::Engine engine(engine::EngineOptions{.assetsDir = dir, .dataDir = dir});
    engine.GetLog().SetEchoToStderr(false);
    engine.GetLog().AddSink([&](engine::LogLevel level, const std::string& m) {
      if (level != engine::LogLevel::Info && warning.empty()) warning = m;
    });
    try {
      engine.GetSettings().SetString(DataService::COLLECTIBLE_DATA, input);
    } catch (const std::invalid_argument& e) {
      // Not text: the store refuses it whole, and the record stays as it was.
      if (engine.GetSettings().HasKey(DataService::COLLECTIBLE_DATA))
        throw BrokenInvariant("a refused record was kept");
      fs::remove_all(dir);
      return e.what();
    }
    auto* data = engine.CreateObject("Data")->AddComponent<DataService>();

    // An empty input is judged against the initial record, which is what the component is expected
    // to answer from.
    const std::string effective = input.empty() ? DataService::CollectibleDataInit() : input;
    bool malformed = false;
    const auto before = DataService::ConvertStringToDictionnary(effective, &malformed);
    for (int32_t level = 1; level <= DataService::LEVEL_COUNT; ++level) {
      bool has = false;
      try {
        has = data->HasCollectibleByLevel(level);
      } catch (const std::out_of_range&) {
        // The original game's answer for a whole record without this level.
        if (malformed || std::any_of(before.begin(), before.end(), [&](auto& e) { return e.first == level; }))
          throw BrokenInvariant("HasCollectibleByLevel threw on a record it can answer");
      }
      // After a permitted throw, has is still false, which agrees with Found because the level is
      // not listed.
      if (has != Found(before, level))
        throw BrokenInvariant("HasCollectibleByLevel misread level " + std::to_string(level));
    }
    if (data->getNbCollectibleCollected() !=
        static_cast<int32_t>(std::count_if(before.begin(), before.end(), [](auto& e) { return e.second == 1; })))
      throw BrokenInvariant("getNbCollectibleCollected miscounts");

    // Taking the level from the input's hash keeps a run repeatable. Remainder 0 gives level 1,
    // and the largest remainder gives LEVEL_COUNT.
    const int32_t picked = 1 + static_cast<int32_t>(std::hash<std::string>{}(input) % DataService::LEVEL_COUNT);
    data->SaveCollectiblePickedUp(picked);
    const std::string saved = engine.GetSettings().GetString(DataService::COLLECTIBLE_DATA);
    const auto after = DataService::ConvertStringToDictionnary(saved);
    if (!Found(after, picked)) throw BrokenInvariant("the pickup was not saved");
    for (auto& [level, flag] : before)
      if (flag == 1 && !Found(after, level))
        throw BrokenInvariant("a saved pickup was lost: level " + std::to_string(level));
    // A second store reads the file while the engine is still alive, so the pickup must already be
    // on disk and cannot wait for shutdown.
    if (engine::SettingsStore(dir / "settings.json").GetString(DataService::COLLECTIBLE_DATA) != saved)
      throw BrokenInvariant("the record on disk differs from the one in memory");
    if (malformed && warning.empty()) throw BrokenInvariant("a malformed record gave no warning");
  }
  fs::remove_all(dir);
  return warning;
}

}  // namespace fuzzing

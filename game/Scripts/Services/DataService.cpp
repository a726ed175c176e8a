#include "Services/DataService.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(DataService) {}

namespace {
// Another copy of the game may have saved relics since this one read the record.
const bool MERGED = engine::SettingsStore::DeclareMerge(
    DataService::COLLECTIBLE_DATA,
    [](const engine::SettingsStore::Value& stored, const engine::SettingsStore::Value& mine) {
      const auto* a = std::get_if<std::string>(&stored);
      const auto* b = std::get_if<std::string>(&mine);
      if (!a || !b) return mine;
      return engine::SettingsStore::Value(DataService::MergeCollectibleRecords(*a, *b));
    });
}  // namespace

namespace {
// Empty pieces are kept: "a,,b" gives three parts and an empty text gives one empty part. A stray
// comma therefore reaches the parser as an unreadable piece.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// A decimal 32-bit integer with an optional sign, nothing else around it.
std::optional<int32_t> ParseInt(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // std::from_chars accepts a minus but no plus, so the plus is skipped by hand. The digit test
  // after it keeps "+-5" from being read as -5.
  if (begin != end && *begin == '+') {
    ++begin;
    if (begin == end || *begin < '0' || *begin > '9') return std::nullopt;
  }
  int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // Overflow shows up in ec, and a ptr short of the end means trailing characters, as in "12a".
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The record and where each level sits in it, built in one pass: records are
// small, but a stored one may be anything up to the store's megabyte.
struct Indexed {
  DataService::CollectibleDictionnary map;
  std::unordered_map<int32_t, size_t> index;
  bool malformed = false;

  // Appends a level not yet listed; a level listed again counts as found if
  // any copy says so.
  void Add(int32_t level, int32_t flag) {
    auto [it, added] = index.emplace(level, map.size());
    if (added) map.emplace_back(level, flag);
    else if (flag == 1) map[it->second].second = 1;
  }
};

Indexed Parse(const std::string& text) {
  Indexed record;
  for (const std::string& piece : Split(text, ',')) {
    const auto parts = Split(piece, ':');
    const auto level = parts.size() >= 2 ? ParseInt(parts[0]) : std::nullopt;
    const auto flag = parts.size() >= 2 ? ParseInt(parts[1]) : std::nullopt;
    if (!level || !flag) {
      record.malformed = true;
      continue;
    }
    if (record.index.count(*level)) record.malformed = true;
    record.Add(*level, *flag);
  }
  return record;
}
}  // namespace

// Builds "1:0,2:0," and so on up to level 50. The last comma is trimmed because Split would turn
// it into an empty piece and make the fresh record count as malformed.
std::string DataService::CollectibleDataInit() {
  std::string text;
  for (int i = 1; i <= LEVEL_COUNT; ++i) text += std::to_string(i) + ":0,";
  while (!text.empty() && text.back() == ',') text.pop_back();
  return text;
}

DataService::CollectibleDictionnary DataService::ConvertStringToDictionnary(const std::string& CollectibleDataString,
                                                                            bool* malformed) {
  Indexed record = Parse(CollectibleDataString);
  if (malformed) *malformed = record.malformed;
  return std::move(record.map);
}

std::string DataService::ConvertDictionnaryToString(const CollectibleDictionnary& collectibleDataDictionnary) {
  std::string text;
  for (const auto& [level, flag] : collectibleDataDictionnary) {
    if (!text.empty()) text += ',';
    text += std::to_string(level) + ":" + std::to_string(flag);
  }
  return text;
}

std::string DataService::GetCollectibleSave() {
  const std::string stored = GetSettings().GetString(COLLECTIBLE_DATA, "");
  return stored.empty() ? CollectibleDataInit() : stored;
}

void DataService::SaveCollectible(const std::string& collectibleData) {
  GetSettings().SetString(COLLECTIBLE_DATA, collectibleData);
}

std::string DataService::MergeCollectibleRecords(const std::string& stored, const std::string& mine) {
  if (stored.empty()) return mine;
  if (mine.empty()) return stored;
  Indexed merged = Parse(stored);
  for (const auto& [level, flag] : Parse(mine).map) merged.Add(level, flag);
  return ConvertDictionnaryToString(merged.map);
}

const DataService::Parsed& DataService::ReadCollectibles() {
  std::string text = GetCollectibleSave();
  if (!parsedOnce_ || text != parsed_.text) {
    Indexed record = Parse(text);
    parsed_ = {std::move(text), std::move(record.map), std::move(record.index), record.malformed};
    parsedOnce_ = true;
  }
  if (parsed_.malformed && !warnedMalformed) {
    warnedMalformed = true;
    GetLog().Warning("[DataService] The record under '" + COLLECTIBLE_DATA +
                     "' is malformed; its unreadable entries are ignored.");
  }
  return parsed_;
}

void DataService::SaveCollectiblePickedUp(int32_t collectibleId) {
  const Parsed& record = ReadCollectibles();
  Indexed changed{record.map, record.index, record.malformed};
  changed.Add(collectibleId, 1);
  changed.map[changed.index.at(collectibleId)].second = 1;
  // A repaired record still lists every level, so that later reads of it
  // (well-formed from now on) never miss one.
  if (record.malformed)
    for (int32_t level = 1; level <= LEVEL_COUNT; ++level)
      if (!changed.index.count(level)) changed.Add(level, 0);
  SaveCollectible(ConvertDictionnaryToString(changed.map));
}

bool DataService::HasCollectibleByLevel(int32_t levelToCheck) {
  const Parsed& record = ReadCollectibles();
  auto entry = record.index.find(levelToCheck);
  if (entry != record.index.end()) return record.map[entry->second].second == 1;
  // A damaged record may have lost the entry: not found, rather than an error
  // that would stop the level menu from drawing.
  if (record.malformed) return false;
  throw std::out_of_range("The given key '" + std::to_string(levelToCheck) + "' was not present in the dictionary.");
}

int32_t DataService::getNbCollectibleCollected() {
  const auto& map = ReadCollectibles().map;
  return static_cast<int32_t>(std::count_if(map.begin(), map.end(), [](const auto& e) { return e.second == 1; }));
}

bool DataService::hasAllCollectible() { return getNbCollectibleCollected() == LEVEL_COUNT; }

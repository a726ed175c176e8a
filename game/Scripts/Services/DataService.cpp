/*
 * Keeps the collectible record by parsing the stored text into ordered pairs for every request.
 * Queries stop there, while SaveCollectiblePickedUp changes the pairs and writes them back as
 * text. An empty setting reads as a fresh record with all levels at 0, which is not stored until a
 * pick-up is saved. Damage found while parsing travels along as a flag, because it changes how a
 * missing level is treated.
 */
#include "Services/DataService.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(DataService) {}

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

DataService::CollectibleDictionnary::iterator Find(DataService::CollectibleDictionnary& map, int32_t level) {
  return std::find_if(map.begin(), map.end(), [level](const auto& e) { return e.first == level; });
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
  CollectibleDictionnary map;
  bool bad = false;
  for (const std::string& piece : Split(CollectibleDataString, ',')) {
    const auto parts = Split(piece, ':');
    // Parts after the second are ignored, so "3:1:9" reads as level 3 with flag 1.
    const auto level = parts.size() >= 2 ? ParseInt(parts[0]) : std::nullopt;
    const auto flag = parts.size() >= 2 ? ParseInt(parts[1]) : std::nullopt;
    if (!level || !flag) {
      bad = true;
      continue;
    }
    auto existing = Find(map, *level);
    if (existing == map.end()) {
      map.emplace_back(*level, *flag);
      continue;
    }
    bad = true;
    // A repeated level can only raise the flag: both "2:1,2:0" and "2:0,2:1" end as 2:1.
    if (*flag == 1) existing->second = 1;
  }
  if (malformed) *malformed = bad;
  return map;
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

DataService::CollectibleDictionnary DataService::ReadCollectibles(bool& malformed) {
  auto map = ConvertStringToDictionnary(GetCollectibleSave(), &malformed);
  // Every query parses the record again, so without this flag one damaged record would fill the
  // log.
  if (malformed && !warnedMalformed) {
    warnedMalformed = true;
    GetLog().Warning("[DataService] The record under '" + COLLECTIBLE_DATA +
                     "' is malformed; its unreadable entries are ignored.");
  }
  return map;
}

void DataService::SaveCollectiblePickedUp(int32_t collectibleId) {
  bool malformed = false;
  auto map = ReadCollectibles(malformed);
  auto entry = Find(map, collectibleId);
  // An id the record does not list is added at the end with flag 1.
  if (entry == map.end()) map.emplace_back(collectibleId, 1);
  else entry->second = 1;
  // A repaired record still lists every level, so that later reads of it
  // (well-formed from now on) never miss one.
  if (malformed)
    for (int32_t level = 1; level <= LEVEL_COUNT; ++level)
      if (Find(map, level) == map.end()) map.emplace_back(level, 0);
  // Writing the parsed pairs back also removes the unreadable pieces from the stored text.
  SaveCollectible(ConvertDictionnaryToString(map));
}

bool DataService::HasCollectibleByLevel(int32_t levelToCheck) {
  bool malformed = false;
  auto map = ReadCollectibles(malformed);
  auto entry = Find(map, levelToCheck);
  // Only a flag of exactly 1 means found; any other number reads as not found.
  if (entry != map.end()) return entry->second == 1;
  // A damaged record may have lost the entry: not found, rather than an error
  // that would stop the level menu from drawing.
  if (malformed) return false;
  // Reached only when the record was read whole, so asking a fresh record for level 51 throws.
  throw std::out_of_range("The given key '" + std::to_string(levelToCheck) + "' was not present in the dictionary.");
}

int32_t DataService::getNbCollectibleCollected() {
  bool malformed = false;
  const auto map = ReadCollectibles(malformed);
  return static_cast<int32_t>(std::count_if(map.begin(), map.end(), [](const auto& e) { return e.second == 1; }));
}

bool DataService::hasAllCollectible() { return getNbCollectibleCollected() == LEVEL_COUNT; }

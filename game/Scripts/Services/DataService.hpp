#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Core/ComponentDescription.hpp"

// The record of the level collectibles found, kept as text in the settings
// store: "1:0,2:1,..." (level, colon, flag 1 when found). Every operation
// reads the stored text again; the service keeps no copy.
class DataService : public engine::Component {
  WARPLING_COMPONENT(DataService)
 public:
  static inline const std::string COLLECTIBLE_DATA = "collectible_data";
  static constexpr int32_t LEVEL_COUNT = 50;
  // Level number to flag, in the order the record lists them.
  using CollectibleDictionnary = std::vector<std::pair<int32_t, int32_t>>;

  void SaveCollectiblePickedUp(int32_t collectibleId);
  bool HasCollectibleByLevel(int32_t levelToCheck);
  int32_t getNbCollectibleCollected();
  bool hasAllCollectible();

  static std::string CollectibleDataInit();
  // Pieces that cannot be read are left out rather than failing the whole
  // record, so one damaged entry never costs the player the others; a level
  // listed twice keeps its first place and counts as found if any copy says
  // so. `malformed` learns whether anything was left out or merged.
  static CollectibleDictionnary ConvertStringToDictionnary(const std::string& CollectibleDataString,
                                                           bool* malformed = nullptr);
  static std::string ConvertDictionnaryToString(const CollectibleDictionnary& collectibleDataDictionnary);
  // Two copies of the record (the stored one and this copy's): every relic
  // either found, in the stored order, with this copy's other levels after.
  static std::string MergeCollectibleRecords(const std::string& stored, const std::string& mine);

 private:
  std::string GetCollectibleSave();
  void SaveCollectible(const std::string& collectibleData);
  struct Parsed {
    std::string text;
    CollectibleDictionnary map;
    std::unordered_map<int32_t, size_t> index;  // level to its place in map
    bool malformed = false;
  };
  // The stored record as far as it can be read, parsed once for each text
  // stored (the level menu asks for every button every time it draws); warns
  // once per service when it cannot be read whole.
  const Parsed& ReadCollectibles();

  Parsed parsed_;
  bool parsedOnce_ = false;
  bool warnedMalformed = false;
};

#pragma once
#include <cstdint>
#include <string>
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

 private:
  std::string GetCollectibleSave();
  void SaveCollectible(const std::string& collectibleData);
  // The stored record as far as it can be read; warns once per service when
  // it cannot be read whole.
  CollectibleDictionnary ReadCollectibles(bool& malformed);

  bool warnedMalformed = false;
};

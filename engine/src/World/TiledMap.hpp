#pragma once
// Engine-private: a level scene as a Tiled JSON map (.tmj) and back, so level
// designers edit levels in the Tiled map editor. Format in docs/TILED.md.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class TiledMap {
 public:
  // Throws LoadError naming `label` when the scene cannot be shown as a map.
  static nlohmann::json FromScene(const nlohmann::json& scene, const std::string& label);
  // Throws LoadError naming `label` for a map this game did not write or cannot read.
  static nlohmann::json ToScene(const nlohmann::json& map, const std::string& label);
  // The size of one ground cell in the map's pixels.
  static constexpr int TILE_PIXELS = 32;
};

}  // namespace engine

// warpling-tiled: levels to Tiled maps and back.
//   warpling-tiled to-tmj SCENE.json MAP.tmj
//   warpling-tiled to-scene MAP.tmj SCENE.json
// Component types come from the game's own descriptions, so object
// references show as object links in Tiled.
#include <fstream>
#include <iostream>
#include <string>

#include "Core/JsonReader.hpp"
#include "World/TiledMap.hpp"
#include "engine/Core/FieldReader.hpp"

namespace {

nlohmann::json Read(const std::string& path) {
  try {
    return engine::ReadJsonFile(path);
  } catch (const engine::JsonReadError& e) {
    throw engine::LoadError(path + ": " + e.what());
  }
}

void Write(const std::string& path, const nlohmann::json& j) {
  std::ofstream out(path, std::ios::binary);
  out << j.dump(1) << "\n";
  out.close();  // a full disk shows as the buffer goes out
  if (!out) throw engine::LoadError(path + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::string(argv[1]) != "to-tmj" && std::string(argv[1]) != "to-scene")) {
    std::cerr << "usage: warpling-tiled to-tmj SCENE.json MAP.tmj\n"
                 "       warpling-tiled to-scene MAP.tmj SCENE.json\n";
    return 2;
  }
  try {
    const auto in = Read(argv[2]);
    Write(argv[3], std::string(argv[1]) == "to-tmj" ? engine::TiledMap::FromScene(in, argv[2])
                                                    : engine::TiledMap::ToScene(in, argv[2]));
  } catch (const engine::LoadError& e) {
    std::cerr << "warpling-tiled: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

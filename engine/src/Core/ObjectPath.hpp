#pragma once
// Engine-private: object paths such as "Door/Panel", as scene files and
// animation tracks write them.
#include <sstream>
#include <string>
#include <vector>

namespace engine {

inline std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(path);
  while (std::getline(in, part, '/')) parts.push_back(part);
  return parts;
}

}  // namespace engine

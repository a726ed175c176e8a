#pragma once
// Engine-private: places pictures on square atlas pages, row by row.
#include <cstdint>
#include <vector>

namespace engine {

class AtlasPacker {
 public:
  static constexpr int PAGE_SIDE = 1024;  // pixels; not PAGE_SIZE, which some C libraries define
  static constexpr int PADDING = 1;       // keeps neighbours from bleeding in when scaled
  struct Place {
    int page, x, y;
  };
  // Reserves a white block at the start of page 0 for plain shapes.
  AtlasPacker();
  Place Add(int width, int height);  // throws when a picture is larger than a page
  int PageCount() const { return static_cast<int>(shelves_.size()); }
  static constexpr int WHITE_X = 1, WHITE_Y = 1, WHITE_SIZE = 2;

 private:
  struct Shelf {
    int x = 0, y = 0, height = 0;
  };
  std::vector<Shelf> shelves_;  // the current shelf of each page
};

}  // namespace engine

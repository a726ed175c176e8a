/*
 * Packs padded pictures left to right on the last page's current shelf, opening the next shelf
 * when the row is full and a new page when the height runs out. Earlier shelves and pages are not
 * revisited.
 */
#include "AtlasPacker.hpp"

#include <stdexcept>
#include <string>

namespace engine {

// The white block and its padding cover x 0 to 3, so packing starts at 4.
AtlasPacker::AtlasPacker() { shelves_.push_back({WHITE_X + WHITE_SIZE + PADDING, 0, WHITE_SIZE + 2 * PADDING}); }

AtlasPacker::Place AtlasPacker::Add(int width, int height) {
  const int w = width + 2 * PADDING, h = height + 2 * PADDING;
  if (w > PAGE_SIDE || h > PAGE_SIDE)
    throw std::length_error("a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                            " does not fit an atlas page of " + std::to_string(PAGE_SIDE));
  Shelf& s = shelves_.back();
  if (s.x + w > PAGE_SIDE) {
    s.y += s.height;
    s.x = 0;
    s.height = 0;
  }
  if (s.y + h > PAGE_SIDE) {
    shelves_.push_back({});
    // One retry is enough, since a size that passed the check above fits an empty page.
    return Add(width, height);
  }
  const Place p{PageCount() - 1, s.x + PADDING, s.y + PADDING};
  s.x += w;
  if (h > s.height) s.height = h;
  return p;
}

}  // namespace engine

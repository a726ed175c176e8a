#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Physics/Collider.hpp"

namespace engine {

// Ground written as rows of characters. Row 0 is the top; the object's
// position is the top-left corner of cell (0, 0). Characters listed in
// `solidChars` are solid: the physics merges them into few rectangles (on
// the object's layer) and the renderer draws them joined up from their
// neighbours with the sprites of `tileSet`. Other characters are empty.
// It is a (solid, static) collider, so trigger contacts name it as the
// other volume and the ground probe finds it.
class Tilemap : public Collider {
  WARPLING_COMPONENT(Tilemap)
 public:
  // A map's size in a file (every shipped map is far smaller): a 1000 x 1000
  // checkerboard, which merges into nothing, is built and taken down in
  // under a second.
  static constexpr size_t MAX_ROWS = 4096, MAX_COLUMNS = 4096, MAX_CELLS = 1024 * 1024;
  const std::vector<std::string>& Rows() const { return rows; }
  void SetRows(std::vector<std::string> r);
  float CellSize() const { return cellSize; }
  void SetCellSize(float size);
  bool IsSolid(int column, int row) const;
  int Width() const;
  int Height() const { return static_cast<int>(rows.size()); }
  const std::string& TileSet() const { return tileSet; }
  // World centre of a cell.
  Vec2 CellCenter(int column, int row) const;
  // Solid cells merged into rectangles: {column, row, width, height} in cells.
  struct Rect {
    int column, row, width, height;
  };
  std::vector<Rect> MergedSolids() const;

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  std::vector<std::string> rows;
  float cellSize = 1;
  std::string solidChars = "#";
  std::string tileSet = "ground";
};

}  // namespace engine

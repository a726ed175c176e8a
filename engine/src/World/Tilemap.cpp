// Stand-in so drawing can be built and tested; the physics side owns the
// real one and its merge wins.
#include "engine/World/Tilemap.hpp"

namespace engine {

WARPLING_REGISTER(Tilemap) {
  d.Field("rows", &Tilemap::rows);
  d.Field("cellSize", &Tilemap::cellSize);
  d.Field("solidChars", &Tilemap::solidChars);
  d.Field("tileSet", &Tilemap::tileSet);
}

int Tilemap::Width() const {
  size_t w = 0;
  for (auto& r : rows) w = std::max(w, r.size());
  return static_cast<int>(w);
}

bool Tilemap::IsSolid(int column, int row) const {
  if (row < 0 || row >= Height() || column < 0) return false;
  const std::string& r = rows[row];
  return column < static_cast<int>(r.size()) && solidChars.find(r[column]) != std::string::npos;
}

Vec2 Tilemap::CellCenter(int column, int row) const {
  const Vec3 o = GetSceneObject().GetPosition();
  return {o.x + (column + 0.5f) * cellSize, o.y - (row + 0.5f) * cellSize};
}

std::vector<Tilemap::Rect> Tilemap::MergedSolids() const {
  std::vector<Rect> out;
  for (int row = 0; row < Height(); ++row)
    for (int col = 0; col < Width();) {
      if (!IsSolid(col, row)) { ++col; continue; }
      int end = col;
      while (IsSolid(end, row)) ++end;
      out.push_back({col, row, end - col, 1});
      col = end;
    }
  return out;
}

}  // namespace engine

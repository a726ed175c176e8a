#include "engine/World/Tilemap.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "Render/RenderSystem.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

namespace {
// A row shorter or longer than the others is a typing slip, not a shape: it
// would load as a silent hole or spur in the wall. A map past the limits
// would take the physics seconds to build and to take down.
std::string RowsProblem(const std::vector<std::string>& rows) {
  if (rows.size() > Tilemap::MAX_ROWS)
    return std::to_string(rows.size()) + " rows, more than the " + std::to_string(Tilemap::MAX_ROWS) +
           " a map may have";
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].size() > Tilemap::MAX_COLUMNS)
      return "row " + std::to_string(i) + " has " + std::to_string(rows[i].size()) + " cells, more than the " +
             std::to_string(Tilemap::MAX_COLUMNS) + " a row may have";
    if (i > 0 && rows[i].size() != rows[0].size())
      return "row " + std::to_string(i) + " has " + std::to_string(rows[i].size()) + " cells, row 0 has " +
             std::to_string(rows[0].size()) + "; every row must be as long";
  }
  if (!rows.empty() && rows.size() * rows[0].size() > Tilemap::MAX_CELLS)
    return std::to_string(rows[0].size()) + " x " + std::to_string(rows.size()) + " cells, more than the " +
           std::to_string(Tilemap::MAX_CELLS) + " a map may have";
  return {};
}
}  // namespace

WARPLING_REGISTER(Tilemap) {
  d.Field("rows", &Tilemap::rows, &RowsProblem);
  d.Field("cellSize", &Tilemap::cellSize, {1e-3, 1e4});
  d.Field("solidChars", &Tilemap::solidChars);
  d.Field("tileSet", &Tilemap::tileSet);
  d.Field("offset", &Tilemap::offset);
  d.Field("friction", &Tilemap::friction, {0, 1e6});
}

void Tilemap::OnAttach() {
  Collider::OnAttach();
  if (auto* r = RenderSystem::Of(GetEngine())) r->Register(this);
}

void Tilemap::OnDetach() {
  if (auto* r = RenderSystem::Of(GetEngine())) r->Unregister(this);
  Collider::OnDetach();
}

void Tilemap::SetRows(std::vector<std::string> r) {
  rows = std::move(r);
  ShapeChanged();
}

void Tilemap::SetCellSize(float size) {
  cellSize = size;
  ShapeChanged();
}

bool Tilemap::IsSolid(int column, int row) const {
  if (row < 0 || row >= Height() || column < 0) return false;
  const std::string& r = rows[static_cast<size_t>(row)];
  return column < static_cast<int>(r.size()) && solidChars.find(r[static_cast<size_t>(column)]) != std::string::npos;
}

int Tilemap::Width() const {
  size_t w = 0;
  for (auto& r : rows) w = std::max(w, r.size());
  return static_cast<int>(w);
}

Vec2 Tilemap::CellCenter(int column, int row) const {
  const Vec3 origin = GetSceneObject().GetPosition();
  return {origin.x + (column + 0.5f) * cellSize, origin.y - (row + 0.5f) * cellSize};
}

// Greedy: the widest run from the first free solid cell, then as many rows
// down as repeat that run. A flat top surface is always one rectangle, so
// nothing running along it meets a seam.
std::vector<Tilemap::Rect> Tilemap::MergedSolids() const {
  const int w = Width(), h = Height();
  std::vector<char> used(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  auto taken = [&](int c, int r) -> char& {
    return used[static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c)];
  };
  auto free = [&](int c, int r) { return IsSolid(c, r) && !taken(c, r); };
  std::vector<Rect> out;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      if (!free(c, r)) continue;
      int width = 1;
      while (c + width < w && free(c + width, r)) ++width;
      int height = 1;
      for (;; ++height) {
        if (r + height >= h) break;
        bool full = true;
        for (int x = c; x < c + width && full; ++x) full = free(x, r + height);
        if (!full) break;
      }
      for (int y = r; y < r + height; ++y)
        for (int x = c; x < c + width; ++x) taken(x, y) = 1;
      out.push_back({c, r, width, height});
    }
  return out;
}

}  // namespace engine

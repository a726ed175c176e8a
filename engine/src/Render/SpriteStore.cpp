/*
 * Packs pictures onto shared square atlas pages and looks them up by name. LoadFolder parses the
 * files and hands each result to Add, which finds a place, copies the pixels onto a page and
 * records the sprite with its border. Sprites live on the heap at fixed addresses, and both the
 * border table and the handles from Find rely on that.
 */
#include "SpriteStore.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "AtlasPacker.hpp"
#include "Core/LoadContext.hpp"
#include "engine/Core/FieldReader.hpp"

namespace engine {

namespace fs = std::filesystem;

SpriteStore::SpriteStore() : packer_(std::make_unique<AtlasPacker>()) {
  // Page 0 exists before any picture and carries a white block, which plain colour rectangles
  // sample and tint.
  pages_.emplace_back(static_cast<size_t>(AtlasPacker::PAGE_SIDE) * AtlasPacker::PAGE_SIDE, 0u);
  for (int y = 0; y < AtlasPacker::WHITE_SIZE; ++y)
    for (int x = 0; x < AtlasPacker::WHITE_SIZE; ++x)
      pages_[0][(AtlasPacker::WHITE_Y + y) * AtlasPacker::PAGE_SIDE + AtlasPacker::WHITE_X + x] = 0xffffffffu;
}

SpriteStore::~SpriteStore() = default;

void SpriteStore::LoadFolder(const fs::path& folder) {
  // Sorted: the same atlas on every machine.
  for (auto& path : ListAssetFolder(folder, "sprites", ".txt")) {
    const std::string label = "sprites/" + path.filename().string();
    SpriteBorder border;
    Add(SpriteFile::Parse(ReadAssetFile(path, label), path.stem().string(), label, &border), border);
  }
}

const SpriteAsset& SpriteStore::Add(SpriteAsset sprite, SpriteBorder border) {
  // Checked before packing, so a duplicate name takes no atlas space.
  if (sprites_.count(sprite.name)) throw LoadError("sprite '" + sprite.name + "' is defined twice");
  AtlasPacker::Place place;
  try {
    place = packer_->Add(sprite.width, sprite.height);
  } catch (const std::length_error& e) {
    throw LoadError("sprite '" + sprite.name + "': " + e.what());
  }
  while (static_cast<int>(pages_.size()) <= place.page)
    pages_.emplace_back(static_cast<size_t>(AtlasPacker::PAGE_SIDE) * AtlasPacker::PAGE_SIDE, 0u);
  sprite.atlasPage = place.page;
  sprite.atlasX = place.x;
  sprite.atlasY = place.y;
  auto& page = pages_[place.page];
  // Row by row, since page rows are wider: row 3 of a picture placed at (10, 20) starts at index
  // 23 * PAGE_SIDE + 10.
  for (int y = 0; y < sprite.height; ++y)
    std::copy_n(sprite.rgba.begin() + static_cast<ptrdiff_t>(y) * sprite.width, sprite.width,
                page.begin() + static_cast<ptrdiff_t>(place.y + y) * AtlasPacker::PAGE_SIDE + place.x);
  auto owned = std::make_unique<SpriteAsset>(std::move(sprite));
  const SpriteAsset& ref = *owned;
  // Only real borders are stored; BorderOf answers all zeros for the rest.
  if (border.Any()) borders_[&ref] = border;
  sprites_[ref.name] = std::move(owned);
  ++revision_;
  return ref;
}

SpriteRef SpriteStore::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? SpriteRef{} : SpriteRef{it->second.get()};
}

std::vector<std::string> SpriteStore::Names() const {
  std::vector<std::string> out;
  for (auto& [name, s] : sprites_) out.push_back(name);
  return out;
}

SpriteBorder SpriteStore::BorderOf(const SpriteAsset& sprite) const {
  auto it = borders_.find(&sprite);
  return it == borders_.end() ? SpriteBorder{} : it->second;
}

}  // namespace engine

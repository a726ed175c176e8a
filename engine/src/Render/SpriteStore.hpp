#pragma once
// Engine-private: every picture of assets/sprites, packed on atlas pages.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SpriteFile.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {

class AtlasPacker;

class SpriteStore : public SpriteLibrary {
 public:
  SpriteStore();
  // Loads every NAME.txt of the folder (none if it is missing); throws LoadError.
  void LoadFolder(const std::filesystem::path& folder);
  // Adds one picture (tests, generated pictures); replaces none.
  const SpriteAsset& Add(SpriteAsset sprite, SpriteBorder border = {});

  SpriteRef Find(const std::string& name) const override;
  std::vector<std::string> Names() const override;
  SpriteBorder BorderOf(const SpriteAsset& sprite) const;

  // Atlas pages as 0xRRGGBBAA pixels, AtlasPacker::PAGE_SIDE square.
  int PageCount() const { return static_cast<int>(pages_.size()); }
  const std::vector<uint32_t>& Page(int i) const { return pages_[i]; }
  // Grows whenever a picture is added, so painters know to upload again.
  int Revision() const { return revision_; }

 private:
  std::map<std::string, std::unique_ptr<SpriteAsset>> sprites_;
  std::map<const SpriteAsset*, SpriteBorder> borders_;
  std::vector<std::vector<uint32_t>> pages_;
  std::unique_ptr<AtlasPacker> packer_;
  int revision_ = 0;

 public:
  ~SpriteStore() override;
};

}  // namespace engine

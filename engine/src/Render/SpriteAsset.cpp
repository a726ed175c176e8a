/*
 * Reads a sprite's name from data into a SpriteRef through the render module's library; a null
 * gives an empty reference and an unknown name fails.
 */
#include "engine/Render/SpriteAsset.hpp"

#include "engine/Core/Engine.hpp"
#include "engine/Render/RenderModule.hpp"

namespace engine {

const std::string& SpriteRef::Name() const {
  // Static, so the returned reference outlives the call.
  static const std::string NONE;
  return asset ? asset->name : NONE;
}

void FieldCodec<SpriteRef>::Read(const FieldReader& r, SpriteRef& v) {
  if (r.IsNull()) {
    v = {};
    return;
  }
  const std::string name = r.String();
  v = SpriteLibrary::Of(r.GetEngine()).Find(name);
  if (!v) r.Fail("unknown sprite '" + name + "' (no assets/sprites/" + name + ".txt)");
}

SpriteLibrary& SpriteLibrary::Of(Engine& engine) { return engine.GetModule<RenderModule>().Sprites(); }

}  // namespace engine

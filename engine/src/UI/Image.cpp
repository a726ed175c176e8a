/*
 * Exposes an image's sprite, color and raycast flag as registered fields.
 */
#include "engine/UI/Image.hpp"

namespace engine {

WARPLING_REGISTER(Image) {
  d.Field("sprite", &Image::sprite);
  d.Field("color", &Image::color);
  d.Field("raycastTarget", &Image::raycastTarget);
}

}  // namespace engine

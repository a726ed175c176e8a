/*
 * Records the local position at start and rewrites it every frame with the bobbed one, so later
 * moves by other code are overwritten. Without a RectTransform it does nothing.
 */
#include "Helpers/ImageMoveUpDown.hpp"

#include "engine/UI/RectTransform.hpp"

WARPLING_REGISTER(ImageMoveUpDown) {
  d.Field("amplitude", &ImageMoveUpDown::amplitude);
  d.Field("frequency", &ImageMoveUpDown::frequency);
}

void ImageMoveUpDown::OnStart() {
  rectTransform = GetSceneObject().GetComponent<engine::RectTransform>();
  if (rectTransform) startPosition = GetSceneObject().GetLocalPosition();
}

void ImageMoveUpDown::OnUpdate() {
  if (rectTransform) GetSceneObject().SetLocalPosition(BobbedPosition());
}

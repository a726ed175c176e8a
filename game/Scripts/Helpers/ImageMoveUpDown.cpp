#include "Helpers/ImageMoveUpDown.hpp"

#include <cmath>

#include "engine/Core/Engine.hpp"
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
  if (!rectTransform) return;
  const float t = static_cast<float>(GetTime().TimeSinceStart());
  GetSceneObject().SetLocalPosition(
      {startPosition.x, startPosition.y + amplitude * std::sin(t * frequency), startPosition.z});
}

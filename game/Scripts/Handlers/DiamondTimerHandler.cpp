/*
 * Finds the diamond door with the least time left each frame, writes that time into a label and
 * moves the label over the character. Nothing is kept between frames, so the text goes blank as
 * soon as no door reports a time.
 */
#include "Handlers/DiamondTimerHandler.hpp"

#include <cmath>
#include <cstdio>
#include <optional>

#include "Items/Doors/DiamondDoor/DiamondDoor.hpp"
#include "Services/PlayerService.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/Camera.hpp"
#include "engine/UI/RectTransform.hpp"
#include "engine/UI/TextLabel.hpp"
#include "engine/UI/UiModule.hpp"

WARPLING_REGISTER(DiamondTimerHandler) {
  d.Inject("playerService", &DiamondTimerHandler::playerService);
  d.Field("timerText", &DiamondTimerHandler::timerText);
  d.Field("height", &DiamondTimerHandler::height);
}

void DiamondTimerHandler::OnStart() {
  if (timerText) timerText->SetText("");
}

void DiamondTimerHandler::OnLateUpdate() {
  if (!timerText) return;
  std::optional<float> left;
  // Doors without a running time return an empty optional and are passed over; with 4.2 and 2.5
  // left, 2.5 wins.
  for (DiamondDoor* door : GetEngine().FindObjectsOfType<DiamondDoor>())
    if (auto t = door->TimeLeft(); t && (!left || *t < *left)) left = t;
  engine::SceneObject* player = playerService->GetPlayer();
  auto* camera = engine::Camera::Main(GetEngine());
  auto* ui = GetEngine().FindModule<engine::UiModule>();
  auto* rect = timerText->GetSceneObject().GetComponent<engine::RectTransform>();
  if (!left || !player || !camera || !ui || !rect) {
    timerText->SetText("");
    return;
  }
  char text[16];
  // Rounds up to a tenth, so 2.31 reads 2.4 and 0.04 still reads 0.1 rather than zero. The colour
  // below changes as the text reaches 1.0.
  std::snprintf(text, sizeof text, "%.1f", std::ceil(*left * 10) / 10);
  timerText->SetText(text);
  timerText->SetColor(*left <= 1 ? engine::Color{0.91f, 0.22f, 0.31f, 1} : engine::Color{0.25f, 0.84f, 0.91f, 1});
  // Over the character, in canvas pixels from the bottom-left corner.
  const engine::Vec3 p = player->GetPosition();
  const engine::Vec2 at = ui->WindowToCanvas(camera->WorldToScreen({p.x, p.y + height, 0}));
  // The label's half size is taken before the offsets are overwritten, so it keeps its size as it
  // moves.
  const engine::Vec2 half{(rect->GetOffsetMax().x - rect->GetOffsetMin().x) / 2,
                          (rect->GetOffsetMax().y - rect->GetOffsetMin().y) / 2};
  // With both anchors on the bottom-left corner, the offsets are plain canvas positions.
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetOffsetMin(at - half);
  rect->SetOffsetMax(at + half);
}

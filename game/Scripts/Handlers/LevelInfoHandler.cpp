/*
 * Builds the level's title from the scene name in OnStart, then decides each frame whether it
 * stays, fades or vanishes. Everything hangs on opacity_, which starts at 1 and only falls; at 0
 * OnUpdate stops working, so a hidden title stays hidden. CoversPlay can cut the display short at
 * any moment, even in mid-fade.
 */
#include "Handlers/LevelInfoHandler.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "Handlers/CollectCollectibleHandler.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/Camera.hpp"
#include "engine/Render/SpriteRenderer.hpp"
#include "engine/UI/RectTransform.hpp"
#include "engine/UI/TextLabel.hpp"
#include "engine/UI/UiModule.hpp"

WARPLING_REGISTER(LevelInfoHandler) {
  d.Field("levelInfoText", &LevelInfoHandler::levelInfoText);
  d.Field("showSeconds", &LevelInfoHandler::showSeconds);
  d.Field("fadeSeconds", &LevelInfoHandler::fadeSeconds);
}

void LevelInfoHandler::OnStart() {
  if (!levelInfoText) return;
  // The title greets a level's first visit only, not a respawn or a restart.
  if (GetScenes().PreviousSceneName() == GetScenes().ActiveSceneName()) {
    levelInfoText->SetText("");
    // Opacity 0 makes OnUpdate return at its first line, so the colours, not captured on this
    // path, are never applied.
    opacity_ = 0;
    return;
  }
  // "Level12" loses the word and leaves "12", shown as "Level 12".
  std::string number = GetScenes().ActiveSceneName();
  const std::string word = "Level";
  for (size_t at = number.find(word); at != std::string::npos; at = number.find(word, at))
    number.erase(at, word.size());
  levelInfoText->SetText("Level " + number);
  color_ = levelInfoText->GetColor();
  outline_ = levelInfoText->GetOutline();
  shadow_ = levelInfoText->GetShadow();
}

void LevelInfoHandler::OnUpdate() {
  if (!levelInfoText || opacity_ <= 0) return;
  shown_ += GetTime().DeltaTime();
  // Over the character or the collectible it goes at once, without a fade.
  if (CoversPlay()) {
    SetOpacity(0);
    return;
  }
  if (shown_ >= showSeconds) fading_ = true;
  if (!fading_) return;
  // With fadeSeconds at 0.5, a frame of 0.1 s takes off 0.2; zero or less hides the title at once
  // and avoids the division.
  SetOpacity(fadeSeconds > 0 ? opacity_ - GetTime().DeltaTime() / fadeSeconds : 0);
}

void LevelInfoHandler::SetOpacity(float a) {
  opacity_ = std::max(0.0f, a);
  // Scales the alpha captured at the start, not the current one, so steps do not compound: 0.5 at
  // opacity 0.4 gives 0.2.
  auto faded = [&](engine::Color c) { return engine::Color{c.r, c.g, c.b, c.a * opacity_}; };
  levelInfoText->SetColor(faded(color_));
  levelInfoText->SetOutline(faded(outline_));
  levelInfoText->SetShadow(faded(shadow_));
}

bool LevelInfoHandler::CoversPlay() const {
  auto* camera = engine::Camera::Main(GetEngine());
  auto* rect = levelInfoText->GetSceneObject().GetComponent<engine::RectTransform>();
  auto* ui = GetEngine().FindModule<engine::UiModule>();
  if (!camera || !rect || !ui) return false;
  const auto r = rect->GetRect();
  const engine::Vec2 tl = ui->CanvasToWindow({r.x, r.y + r.h}), br = ui->CanvasToWindow({r.x + r.w, r.y});
  std::vector<engine::SceneObject*> play;
  for (CollectCollectibleHandler* c : GetEngine().FindObjectsOfType<CollectCollectibleHandler>())
    play.push_back(&c->GetSceneObject());
  if (engine::SceneObject* character = GetEngine().FindWithTag("Player")) play.push_back(character);
  for (engine::SceneObject* o : play) {
    auto* sprite = o->GetComponentInChildren<engine::SpriteRenderer>();
    if (!sprite || !sprite->GetSprite()) continue;
    const auto& a = *sprite->GetSprite().asset;
    const engine::Vec3 p = sprite->GetSceneObject().GetPosition();
    // The pivot is a fraction of the sprite's size: at x 10, width 2 and pivot 0.25, the box runs
    // from 9.5 to 11.5.
    const engine::Vec2 ctl =
        camera->WorldToScreen({p.x - a.pivot.x * a.WorldWidth(), p.y + (1 - a.pivot.y) * a.WorldHeight(), 0});
    const engine::Vec2 cbr =
        camera->WorldToScreen({p.x + (1 - a.pivot.x) * a.WorldWidth(), p.y - a.pivot.y * a.WorldHeight(), 0});
    // Both boxes are in window coordinates, y growing downwards; edges that merely touch do not
    // count.
    if (ctl.x < br.x && tl.x < cbr.x && ctl.y < br.y && tl.y < cbr.y) return true;
  }
  return false;
}

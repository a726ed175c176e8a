#include "Handlers/LevelInfoHandler.hpp"

#include <string>

#include "engine/Core/Engine.hpp"
#include "engine/UI/TextLabel.hpp"

WARPLING_REGISTER(LevelInfoHandler) { d.Field("levelInfoText", &LevelInfoHandler::levelInfoText); }

void LevelInfoHandler::OnStart() {
  if (!levelInfoText) return;
  std::string number = GetScenes().ActiveSceneName();
  const std::string word = "Level";
  for (size_t at = number.find(word); at != std::string::npos; at = number.find(word, at)) number.erase(at, word.size());
  levelInfoText->SetText("Level " + number);
}

#include "Subscribers/SfxSubscriber.hpp"

#include <stdexcept>

#include "Audios/AudioHelper.hpp"
#include "EventSystem/Event/Audios/PlaySfxEvent.hpp"
#include "EventSystem/Event/UI/ButtonPressedUIEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(SfxSubscriber) {
  d.Field("jump", &SfxSubscriber::jump);
  d.Field("teleporterTransition", &SfxSubscriber::teleporterTransition);
  d.Field("teleporterInstantiate", &SfxSubscriber::teleporterInstantiate);
  d.Field("landing", &SfxSubscriber::landing);
  d.Field("endDoor", &SfxSubscriber::endDoor);
  d.Field("trampoline", &SfxSubscriber::trampoline);
  d.Field("diamond", &SfxSubscriber::diamond);
  d.Field("diamondDoor", &SfxSubscriber::diamondDoor);
  d.Field("diamondDoorOpen", &SfxSubscriber::diamondDoorOpen);
  d.Field("diamondDoorSuccess", &SfxSubscriber::diamondDoorSuccess);
  d.Field("diamondDoorFail", &SfxSubscriber::diamondDoorFail);
  d.Field("buttonPressed", &SfxSubscriber::buttonPressed);
  d.Field("buttonReleased", &SfxSubscriber::buttonReleased);
  d.Field("deathPlayer", &SfxSubscriber::deathPlayer);
  d.Field("buttonPressedUI", &SfxSubscriber::buttonPressedUI);
  d.Inject("eventDispatcherService", &SfxSubscriber::eventDispatcherService);
}

void SfxSubscriber::OnCreate() {
  CustomBehaviour::OnCreate();
  InitSubscribing();
  // The notification comes after the new scene's container has registered its
  // services and before the scene's first-enabled steps, so sounds asked for
  // from the very first step are heard.
  sceneLoadedListener = GetScenes().AddSceneLoadedListener([self = engine::Ref<SfxSubscriber>(this)](engine::Scene&) {
    if (self) self->InitSubscribing();
  });
}

void SfxSubscriber::OnStart() { audioSource = GetSceneObject().GetComponent<engine::AudioSource>(); }

void SfxSubscriber::OnDisable() {
  if (sceneLoadedListener == 0) return;
  GetScenes().RemoveSceneLoadedListener(sceneLoadedListener);
  sceneLoadedListener = 0;
}

void SfxSubscriber::InitSubscribing() {
  // Emptied first, or the container would keep the old scene's bus.
  eventDispatcherService = nullptr;
  InjectFromScene();
  // The old bus goes away with its scene, and its listeners with it.
  eventDispatcherService->AddEventListener<PlaySfxEvent>(this, &SfxSubscriber::OnPlaySfx);
  eventDispatcherService->AddEventListener<ButtonPressedUIEvent>(this, &SfxSubscriber::OnButtonPressedUI);
}

void SfxSubscriber::OnPlaySfx(const PlaySfxEvent& playSfxEvent) {
  PlaySfx(GetSfxByName(playSfxEvent.GetSfxName()), playSfxEvent.GetVolume());
}

void SfxSubscriber::OnButtonPressedUI(const ButtonPressedUIEvent&) {
  PlaySfx(GetSfxByName(BUTTON_PRESSED_UI_AUDIO), 0.3f);
}

void SfxSubscriber::PlaySfx(engine::AudioClipRef customAudioClip, float volume) {
  if (!AudioHelper::IsSfxEnable(GetSettings()) || !audioSource) return;
  audioSource->PlayOneShot(customAudioClip, volume);
}

engine::AudioClipRef SfxSubscriber::GetSfxByName(const std::string& sfxName) const {
  const struct {
    const std::string& name;
    engine::AudioClipRef SfxSubscriber::*clip;
  } clips[] = {
      {JUMP_AUDIO, &SfxSubscriber::jump},
      {TELEPORTER_TRANSITION_AUDIO, &SfxSubscriber::teleporterTransition},
      {TELEPORTER_INSTANTIATE_AUDIO, &SfxSubscriber::teleporterInstantiate},
      {LANDING_AUDIO, &SfxSubscriber::landing},
      {END_DOOR_AUDIO, &SfxSubscriber::endDoor},
      {TRAMPOLINE_AUDIO, &SfxSubscriber::trampoline},
      {DIAMOND_AUDIO, &SfxSubscriber::diamond},
      {DIAMOND_DOOR_AUDIO, &SfxSubscriber::diamondDoor},
      {DIAMOND_DOOR_OPEN_AUDIO, &SfxSubscriber::diamondDoorOpen},
      {DIAMOND_DOOR_SUCCESS_AUDIO, &SfxSubscriber::diamondDoorSuccess},
      {DIAMOND_DOOR_FAIL_AUDIO, &SfxSubscriber::diamondDoorFail},
      {BUTTON_PRESSED_AUDIO, &SfxSubscriber::buttonPressed},
      {BUTTON_RELEASED_AUDIO, &SfxSubscriber::buttonReleased},
      {DEATH_PLAYER_AUDIO, &SfxSubscriber::deathPlayer},
      {BUTTON_PRESSED_UI_AUDIO, &SfxSubscriber::buttonPressedUI},
  };
  for (const auto& c : clips)
    if (c.name == sfxName) return this->*c.clip;
  throw std::runtime_error("AudioClip not found or incorrect type");
}

bool SfxSubscriber::CanPlaySfx() const { return AudioHelper::IsSfxEnable(GetSettings()); }

/*
 * Turns a sound's name into a clip and plays it. Requests arrive as PlaySfxEvent on the scene's
 * bus and pass through GetSfxByName to PlaySfx, which applies the sound switch and scale. The
 * sound table generates the registered fields, the lookup and the click sounds, so these stay in
 * step. InitSubscribing has to run again for each new scene.
 */
#include "Subscribers/SfxSubscriber.hpp"

#include <stdexcept>

#include "Audios/AudioHelper.hpp"
#include "EventSystem/Event/Audios/PlaySfxEvent.hpp"
#include "EventSystem/Event/UI/ButtonPressedUIEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(SfxSubscriber) {
#define WARPLING_SFX_FIELD(constant, name, ...) d.Field(#name, &SfxSubscriber::name);
  WARPLING_SFX_TABLE(WARPLING_SFX_FIELD, WARPLING_SFX_FIELD)
#undef WARPLING_SFX_FIELD
  d.Inject("eventDispatcherService", &SfxSubscriber::eventDispatcherService);
}

void SfxSubscriber::OnCreate() {
  CustomBehaviour::OnCreate();
  InitSubscribing();
  // The notification comes after the new scene's container has registered its
  // services and before the scene's first-enabled steps, so sounds asked for
  // from the very first step are heard.
  sceneLoadedListener = GetScenes().AddSceneLoadedListener([self = engine::Ref<SfxSubscriber>(this)](engine::Scene&) {
    // A Ref is captured and tested instead of a bare this, so a call after the component has gone
    // does nothing.
    if (self) self->InitSubscribing();
  });
}

void SfxSubscriber::OnStart() { audioSource = GetSceneObject().GetComponent<engine::AudioSource>(); }

void SfxSubscriber::OnDisable() {
  // Zero stands for no registration, so a repeated disable removes nothing.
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
  // The name is resolved before PlaySfx looks at the switch, so an unknown name throws even with
  // the sound off.
  PlaySfx(GetSfxByName(playSfxEvent.GetSfxName()), playSfxEvent.GetVolume());
}

void SfxSubscriber::OnButtonPressedUI(const ButtonPressedUIEvent&) {
#define WARPLING_SFX_REQUESTED(...)
#define WARPLING_SFX_CLICK(constant, name, volume) PlaySfx(GetSfxByName(constant), volume);
  // Rows that have an operation in SfxService expand to nothing here; the rows without one are
  // played, at their table volume.
  WARPLING_SFX_TABLE(WARPLING_SFX_REQUESTED, WARPLING_SFX_CLICK)
#undef WARPLING_SFX_REQUESTED
#undef WARPLING_SFX_CLICK
}

void SfxSubscriber::PlaySfx(engine::AudioClipRef customAudioClip, float volume) {
  if (!AudioHelper::IsSfxEnable(GetSettings()) || !audioSource) return;
  audioSource->PlayOneShot(customAudioClip, volume * AudioHelper::SfxScale(GetSettings()));
}

engine::AudioClipRef SfxSubscriber::GetSfxByName(const std::string& sfxName) const {
  const struct {
    // Refers to the static constant, so a lookup copies no names: "jump" matches JUMP_AUDIO and
    // returns this object's jump field.
    const std::string& name;
    engine::AudioClipRef SfxSubscriber::*clip;
  } clips[] = {
#define WARPLING_SFX_CLIP(constant, name, ...) {constant, &SfxSubscriber::name},
      WARPLING_SFX_TABLE(WARPLING_SFX_CLIP, WARPLING_SFX_CLIP)
#undef WARPLING_SFX_CLIP
  };
  for (const auto& c : clips)
    if (c.name == sfxName) return this->*c.clip;
  throw std::runtime_error("AudioClip not found or incorrect type");
}

bool SfxSubscriber::CanPlaySfx() const { return AudioHelper::IsSfxEnable(GetSettings()); }

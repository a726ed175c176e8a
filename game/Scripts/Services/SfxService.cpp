#include "Services/SfxService.hpp"

#include "EventSystem/Event/Audios/PlaySfxEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Subscribers/SfxSubscriber.hpp"

WARPLING_REGISTER(SfxService) { d.Inject("eventDispatcherService", &SfxService::eventDispatcherService); }

void SfxService::Play(const std::string& sfxName, float volume) {
  eventDispatcherService->DispatchEvent(PlaySfxEvent(sfxName, volume));
}

void SfxService::PlayJumpAudio(float volume) { Play(SfxSubscriber::JUMP_AUDIO, volume); }
void SfxService::PlayTeleporterTransitionAudio(float volume) { Play(SfxSubscriber::TELEPORTER_TRANSITION_AUDIO, volume); }
void SfxService::PlayTeleporterInstantiateAudio(float volume) { Play(SfxSubscriber::TELEPORTER_INSTANTIATE_AUDIO, volume); }
void SfxService::PlayLandingAudio(float volume) { Play(SfxSubscriber::LANDING_AUDIO, volume); }
void SfxService::PlayEndDoorAudio(float volume) { Play(SfxSubscriber::END_DOOR_AUDIO, volume); }
void SfxService::PlayTrampolineAudio(float volume) { Play(SfxSubscriber::TRAMPOLINE_AUDIO, volume); }
void SfxService::PlayDiamondAudio(float volume) { Play(SfxSubscriber::DIAMOND_AUDIO, volume); }
void SfxService::PlayDiamondDoorAudio(float volume) { Play(SfxSubscriber::DIAMOND_DOOR_AUDIO, volume); }
void SfxService::PlayDiamondOpenAudio(float volume) { Play(SfxSubscriber::DIAMOND_DOOR_OPEN_AUDIO, volume); }
void SfxService::PlayDiamondSuccessAudio(float volume) { Play(SfxSubscriber::DIAMOND_DOOR_SUCCESS_AUDIO, volume); }
void SfxService::PlayDiamondFailAudio(float volume) { Play(SfxSubscriber::DIAMOND_DOOR_FAIL_AUDIO, volume); }
void SfxService::PlayButtonPressedAudio(float volume) { Play(SfxSubscriber::BUTTON_PRESSED_AUDIO, volume); }
void SfxService::PlayButtonReleasedAudio(float volume) { Play(SfxSubscriber::BUTTON_RELEASED_AUDIO, volume); }
void SfxService::PlayDeathPlayerdAudio(float volume) { Play(SfxSubscriber::DEATH_PLAYER_AUDIO, volume); }

#pragma once
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {

// Bursts and continuous emission of small sprites that age, move, fall and
// fade. Particles live in world space: moving the system leaves them behind.
class ParticleSystem : public Component {
  WARPLING_COMPONENT(ParticleSystem)
 public:
  void Play();
  void Stop();            // stops emitting; live particles finish their lives
  void Clear();
  bool IsPlaying() const { return playing_; }
  bool IsAlive() const;   // playing or particles left
  void Emit(int count);
  float GetStartSize() const { return startSize; }
  void SetStartSize(float size) { startSize = size; }
  int ParticleCount() const;

  void OnStart() override;

 private:
  SpriteRef sprite;           // none: a square
  bool playOnStart = true;
  bool loop = false;
  float duration = 1;         // seconds of emission per play
  float rate = 0;             // particles per second while emitting
  int burst = 10;             // particles at the start of each play
  float lifetime = 0.6f;
  float lifetimeVariation = 0.2f;
  float speed = 2;
  float speedVariation = 1;
  float spreadDegrees = 360;  // around `directionDegrees`
  float directionDegrees = 90;
  float gravity = 0;          // world units per second squared, downwards
  float startSize = 0.2f;
  float endSizeFactor = 1;    // size at the end of life, times the start size
  Color startColor;
  Color endColor{1, 1, 1, 0};
  int sortingOrder = 10;
  int maxParticles = 200;

  bool playing_ = false;
  friend class ParticleSimulation;
  void* state_ = nullptr;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <vector>

#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {

class RenderSystem;

// Bursts and continuous emission of small sprites that age, move, fall and
// fade. Particles live in world space: moving the system leaves them behind.
// They age in game time, so they stand still while the time scale is 0.
class ParticleSystem : public Component {
  WARPLING_COMPONENT(ParticleSystem)
 public:
  // What a description may ask for (the game's effects burst 20 at most and
  // keep 200): a system holds 24 bytes a particle and draws each one.
  static constexpr int MAX_PARTICLES = 10000;  // `burst` and `maxParticles`
  static constexpr float MAX_RATE = 10000;     // particles per second
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
  };

  void Play();
  void Stop();  // stops emitting; live particles finish their lives
  void Clear();
  bool IsPlaying() const { return playing_; }
  bool IsAlive() const;  // playing or particles left
  void Emit(int count);
  float GetStartSize() const { return startSize; }
  void SetStartSize(float size) { startSize = size; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  // ---- for the render module ----
  void Simulate(float dt);
  const std::vector<Particle>& Particles() const { return particles_; }
  SpriteRef GetSprite() const { return sprite; }
  int GetSortingOrder() const { return sortingOrder; }
  float SizeAt(const Particle& p) const;
  Color ColorAt(const Particle& p) const;

  void OnStart() override;
  void OnAttach() override;
  void OnDetach() override;

 private:
  SpriteRef sprite;  // none: a square
  bool playOnStart = true;
  bool loop = false;
  float duration = 1;  // seconds of emission per play
  float rate = 0;      // particles per second while emitting
  int burst = 10;      // particles at the start of each play
  float lifetime = 0.6f;
  float lifetimeVariation = 0.2f;
  float speed = 2;
  float speedVariation = 1;
  float spreadDegrees = 360;  // around `directionDegrees`
  float directionDegrees = 90;
  float gravity = 0;  // world units per second squared, downwards
  float startSize = 0.2f;
  float endSizeFactor = 1;  // size at the end of life, times the start size
  Color startColor;
  Color endColor{1, 1, 1, 0};
  int sortingOrder = 10;
  int maxParticles = 200;

  float Uniform(float min, float max);

  bool playing_ = false;
  float playTime_ = 0;              // seconds since Play
  float rateCarry_ = 0;             // fraction of a particle owed by `rate`
  uint64_t rng_ = 0;                // its own sequence: effects never shift the game's draws
  RenderSystem* render_ = nullptr;  // keeps the count of every system's particles
  bool starved_ = false;            // the scene's particles were all in use
  void Forget(size_t count);        // particles gone from the count
  std::vector<Particle> particles_;
};

}  // namespace engine

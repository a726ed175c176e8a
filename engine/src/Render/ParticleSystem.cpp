/*
 * Emits, moves and ages short-lived particles for one component. Play and Simulate decide how many
 * are due, Emit creates them within two limits, and Simulate moves them and drops the expired
 * ones. SizeAt and ColorAt derive a particle's look from its age, so nothing about its look is
 * stored per particle. The live count is shared with the other systems through the render module,
 * so each particle added or removed here has to be reported there.
 */
#include "engine/Render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "RenderSystem.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

// Speed and lifetime carry no range here; Emit puts a floor under both.
WARPLING_REGISTER(ParticleSystem) {
  d.Field("sprite", &ParticleSystem::sprite);
  d.Field("playOnStart", &ParticleSystem::playOnStart);
  d.Field("loop", &ParticleSystem::loop);
  d.Field("duration", &ParticleSystem::duration);
  d.Field("rate", &ParticleSystem::rate, {0, ParticleSystem::MAX_RATE});
  d.Field("burst", &ParticleSystem::burst, {0, ParticleSystem::MAX_PARTICLES});
  d.Field("lifetime", &ParticleSystem::lifetime);
  d.Field("lifetimeVariation", &ParticleSystem::lifetimeVariation);
  d.Field("speed", &ParticleSystem::speed);
  d.Field("speedVariation", &ParticleSystem::speedVariation);
  d.Field("spreadDegrees", &ParticleSystem::spreadDegrees);
  d.Field("directionDegrees", &ParticleSystem::directionDegrees);
  d.Field("gravity", &ParticleSystem::gravity);
  d.Field("startSize", &ParticleSystem::startSize);
  d.Field("endSizeFactor", &ParticleSystem::endSizeFactor);
  d.Field("startColor", &ParticleSystem::startColor);
  d.Field("endColor", &ParticleSystem::endColor);
  d.Field("sortingOrder", &ParticleSystem::sortingOrder);
  d.Field("maxParticles", &ParticleSystem::maxParticles, {0, ParticleSystem::MAX_PARTICLES});
  d.Operation("Play", &ParticleSystem::Play);
  d.Operation("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::OnAttach() {
  // Mixing in the instance id gives systems different random sequences.
  rng_ = 0x9E3779B97F4A7C15ull ^ (GetInstanceId() * 0xBF58476D1CE4E5B9ull);
  render_ = RenderSystem::Of(GetEngine());
  if (render_) render_->Register(this);
}
void ParticleSystem::OnDetach() {
  // Must come before render_ is cleared: Forget needs it to hand the particles back to the shared
  // count.
  Clear();
  if (render_) render_->Unregister(this);
  render_ = nullptr;
}

void ParticleSystem::Forget(size_t count) {
  if (render_) render_->CountParticles(-static_cast<long>(count));
}

void ParticleSystem::OnStart() {
  if (playOnStart) Play();
}

// Particles still alive from an earlier run stay; only the clock and the fractional carry restart.
void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0;
  rateCarry_ = 0;
  Emit(burst);
}

// Living particles age out in Simulate, so IsAlive can stay true for a while.
void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() {
  Forget(particles_.size());
  particles_.clear();
}
bool ParticleSystem::IsAlive() const { return playing_ || !particles_.empty(); }

float ParticleSystem::Uniform(float min, float max) {
  // splitmix64: tiny, and separate from the game's own random sequence.
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so u is at least 0 and below 1.
  const float u = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
  return min + (max - min) * u;
}

void ParticleSystem::Emit(int count) {
  const Vec2 origin = GetSceneObject().GetPosition().XY();
  constexpr float DEG = 3.14159265358979f / 180.0f;
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  if (count > room) count = room;
  if (render_ && static_cast<size_t>(count) > render_->ParticleRoom()) {
    count = static_cast<int>(render_->ParticleRoom());
    // Logged once; starved_ silences later shortages.
    if (!starved_)
      GetEngine().GetLog().Warning("Particles: the scene's " + std::to_string(RenderSystem::MAX_LIVE_PARTICLES) +
                                   " are all in use; '" + GetSceneObject().GetName() + "' shows fewer");
    starved_ = true;
  }
  if (render_) render_->CountParticles(std::max(0, count));
  for (int n = 0; n < count; ++n) {
    Particle p;
    p.position = origin;
    // The spread is centred on the direction: 90 with a spread of 30 gives 75 to 105 degrees.
    const float angle = (directionDegrees + Uniform(-spreadDegrees / 2, spreadDegrees / 2)) * DEG;
    const float v = std::max(0.0f, speed + Uniform(-speedVariation, speedVariation));
    p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
    // The floor keeps the divisions by lifetime in SizeAt and ColorAt valid.
    p.lifetime = std::max(0.01f, lifetime + Uniform(-lifetimeVariation, lifetimeVariation));
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  // Runs before emission, so expired particles free room for new ones, which start at age 0.
  Forget(std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; }));
  if (!playing_) return;
  playTime_ += dt;
  float emitting = dt;
  if (playTime_ >= duration) {
    // Counts only the part of the step before the end: duration 1, dt 0.1 and playTime_ 1.05 leave
    // 0.05.
    emitting = std::max(0.0f, dt - (playTime_ - duration));
    rateCarry_ += rate * emitting;
    Emit(static_cast<int>(rateCarry_));
    rateCarry_ -= std::floor(rateCarry_);
    if (loop) {
      playTime_ -= duration;
      Emit(burst);
    } else {
      playing_ = false;
    }
    return;
  }
  // The fraction carries over: rate 30 at dt 0.05 adds 1.5, so one particle is emitted now and two
  // next step.
  rateCarry_ += rate * emitting;
  const int due = static_cast<int>(rateCarry_);
  rateCarry_ -= due;
  Emit(due);
}

float ParticleSystem::SizeAt(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // Linear in age: startSize 2 with factor 0.5 is 1.5 at half life.
  return startSize * (1 + (endSizeFactor - 1) * t);
}

Color ParticleSystem::ColorAt(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g), mix(startColor.b, endColor.b),
          mix(startColor.a, endColor.a)};
}

}  // namespace engine

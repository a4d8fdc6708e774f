// Particle emitters: nodes that emit, move and draw particles as a particle file describes them,
// in game time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/gfx/particle_file.h"
#include "engine/gfx/picture.h"

namespace engine {

// Particles live in the emitter's parent's space once born: a moving emitter leaves a trail. Each
// one keeps the point where the emitter stood at its birth and moves in the emitter's own units
// from there; the emitter's current rotation and scale turn and scale those units, so the node's
// scale scales sizes, speeds and spreads together.
class ParticleEmitter : public Node {
 public:
  // Reads the file through the running context's asset reader. A file that cannot be used is
  // logged once, and the emitter shows nothing and removes itself on its first tick.
  explicit ParticleEmitter(const std::string& path);
  explicit ParticleEmitter(ParticleSpec spec);

  const char* kind() const override { return "particles"; }

  // The asset path it was made from (empty for a spec), and whether the file could be used.
  const std::string& path() const { return path_; }
  bool isLoaded() const { return loaded_; }

  const ParticleSpec& spec() const { return spec_; }
  void setSpec(ParticleSpec spec);

  // The values effects are tuned by, in the emitter's own units; new particles use them.
  Vec2 positionVariance() const { return spec_.positionVariance; }
  void setPositionVariance(Vec2 v) { spec_.positionVariance = v; }
  float startSize() const { return spec_.startSize; }
  void setStartSize(float s) { spec_.startSize = s; }
  float endSize() const { return spec_.endSize; }
  void setEndSize(float s) { spec_.endSize = s; }
  Vec2 gravity() const { return spec_.gravity; }
  void setGravity(Vec2 g) { spec_.gravity = g; }
  float life() const { return spec_.life; }
  void setLife(float seconds) { spec_.life = seconds; }
  float lifeVariance() const { return spec_.lifeVariance; }
  void setLifeVariance(float seconds) { spec_.lifeVariance = seconds; }
  float speed() const { return spec_.speed; }
  void setSpeed(float s) { spec_.speed = s; }
  float speedVariance() const { return spec_.speedVariance; }
  void setSpeedVariance(float s) { spec_.speedVariance = s; }
  float emissionRate() const { return spec_.emissionRate; }
  void setEmissionRate(float perSecond) { spec_.emissionRate = perSecond; }
  float duration() const { return spec_.duration; }
  void setDuration(float seconds) { spec_.duration = seconds; }

  // Stops emitting; a finite emitter then removes itself once its last particle has died.
  void stopEmitting() { emitting_ = false; }
  bool isEmitting() const { return emitting_; }
  std::size_t particleCount() const { return particles_.size(); }
  // Seconds since emission started.
  float elapsed() const { return elapsed_; }

  // One step of the simulation; the emitter's per-tick timer calls it while the node runs.
  void advance(float dt);

 protected:
  void onEnter() override;
  void draw(RenderTarget& target, const Affine& world, std::uint8_t opacity) const override;

 private:
  struct Particle {
    Vec2 origin;            // where the emitter's anchor stood at birth, in the parent's space
    Vec2 offset, velocity;  // from the origin, in the emitter's own units
    float radial, tangential;
    float size, sizeDelta;
    float spin, spinDelta;
    ParticleColor color, colorDelta;
    float timeLeft;
  };

  void emit(std::size_t count);
  void move(Particle& p, float dt) const;
  bool isFinite() const { return spec_.duration >= 0; }

  std::string path_;
  bool loaded_ = true;
  ParticleSpec spec_;
  PicturePtr picture_;
  std::vector<Particle> particles_;
  float elapsed_ = 0;
  float emitDebt_ = 0;
  bool emitting_ = true;
};

}  // namespace engine

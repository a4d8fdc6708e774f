// Particle emitters: nodes that emit, move and draw particles as a particle file describes them,
// in game time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/gfx/particle_file.h"
#include "engine/gfx/picture.h"
#include "engine/gfx/unseen_particle_lives.h"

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
  explicit ParticleEmitter(EmitterSettings settings);

  const char* kind() const override { return "particles"; }

  // The asset path it was made from (empty when made from settings), and whether the file could be used.
  const std::string& path() const { return path_; }
  bool isLoaded() const { return loaded_; }

  const EmitterSettings& settings() const { return settings_; }
  void setSettings(EmitterSettings settings);

  // The values effects are tuned by, in the emitter's own units; new particles use them.
  Vec2 positionVariance() const { return settings_.positionVariance; }
  void setPositionVariance(Vec2 v) { settings_.positionVariance = v; }
  float startSize() const { return settings_.startSize; }
  void setStartSize(float s) { settings_.startSize = s; }
  float endSize() const { return settings_.endSize; }
  void setEndSize(float s) { settings_.endSize = s; }
  Vec2 gravity() const { return settings_.gravity; }
  void setGravity(Vec2 g) { settings_.gravity = g; }
  float life() const { return settings_.life; }
  void setLife(float seconds) { settings_.life = seconds; }
  float lifeVariance() const { return settings_.lifeVariance; }
  void setLifeVariance(float seconds) { settings_.lifeVariance = seconds; }
  float speed() const { return settings_.speed; }
  void setSpeed(float s) { settings_.speed = s; }
  float speedVariance() const { return settings_.speedVariance; }
  void setSpeedVariance(float s) { settings_.speedVariance = s; }
  float emissionRate() const { return settings_.emissionRate; }
  void setEmissionRate(float perSecond) { settings_.emissionRate = perSecond; }
  float duration() const { return settings_.duration; }
  void setDuration(float seconds) { settings_.duration = seconds; }

  // Stops emitting; a finite emitter then removes itself once its last particle has died.
  void stopEmitting() { emitting_ = false; }
  bool isEmitting() const { return emitting_; }
  std::size_t particleCount() const { return lives_.size() + unseen_.size(); }
  // Seconds since emission started.
  float elapsed() const { return elapsed_; }

  // Draws its particles' spreads from a generator of its own, seeded here, instead of the process
  // generator, so that an effect added only for looks does not change what the rules draw next.
  void drawFromOwnGenerator(std::uint32_t seed);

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
  };
  // What moves of a particle, kept four particles to a block with a lane for each, so that one step
  // moves four at a time.
  enum Quantity : std::size_t {
    kOffsetX,
    kOffsetY,
    kVelocityX,
    kVelocityY,
    kRadial,
    kTangential,
    kSize,
    kSizeDelta,
    kSpin,
    kSpinDelta,
    kRed,
    kGreen,
    kBlue,
    kAlpha,
    kRedDelta,
    kGreenDelta,
    kBlueDelta,
    kAlphaDelta,
    kQuantities
  };
  static constexpr std::size_t kLanes = 4;
  struct Block {
    float lanes[kQuantities][kLanes];
  };

  void emit(std::size_t count);
  // The same draws as emit, keeping only each particle's life: for a stage that draws nothing.
  void emitUnseen(std::size_t count);
  void ageShown(float dt);
  void ageUnseen(float dt);
  void add(const Particle& p, float life);
  void removeAt(std::size_t i);
  Particle particleAt(std::size_t i) const;
  float& quantity(std::size_t i, Quantity q) { return blocks_[i / kLanes].lanes[q][i % kLanes]; }
  float quantity(std::size_t i, Quantity q) const { return blocks_[i / kLanes].lanes[q][i % kLanes]; }
  static void move(Block& block, Vec2 gravity, float dt);
  bool isFinite() const { return settings_.duration >= 0; }

  std::string path_;
  bool loaded_ = true;
  EmitterSettings settings_;
  PicturePtr picture_;
  std::vector<Vec2> origins_;
  std::vector<Block> blocks_;  // lanes past the last particle hold leftovers, moved and never read
  std::vector<float> lives_;   // each particle's time left, beside it
  // Where nothing is drawn, the particles are their lives alone, and these are counted instead.
  UnseenParticleLives unseen_;
  float elapsed_ = 0;
  float emitDebt_ = 0;
  bool emitting_ = true;
  std::unique_ptr<Random> ownRandom_;
};

}  // namespace engine

#include "game/dungeon/panels/KatanaParts.h"

#include "engine/gfx/particle_system.h"

namespace dungeon {
namespace {

constexpr int kEffectZ = 55;
// The effect sits near the blade's middle, in the picture's own units.
constexpr float kEffectAtX = 0.285f, kEffectAtY = 0.5f;
constexpr float kStartSize = 0.05f, kEndSize = 0.058f;  // of W

struct Fit {
  float spreadShare;  // of W, before the factor below
  float spreadFactor;
  float speedFactor;
  float lifeFactor;
};
constexpr Fit kShelfFit{0.3f, 0.55f, 0.35f, 0.5f};
constexpr Fit kDetailFit{0.35f, 0.8f, 1.0f, 1.0f};

}  // namespace

void attachEffect(engine::Node& picture, const std::string& file, EffectFit fit, float W) {
  const Fit& f = fit == EffectFit::Shelf ? kShelfFit : kDetailFit;
  auto glow = engine::make<engine::ParticleEmitter>(file);
  const engine::Size size = picture.contentSize();
  glow->setPosition(kEffectAtX * size.width, kEffectAtY * size.height);
  const engine::Vec2 spread = glow->positionVariance();
  // Dividing by the picture's scale cancels it: with W 1000, a shelf picture at scale 0.5 and
  // spread.x 50, the factor is 6 / 0.5 * 0.55 = 6.6, so the spread becomes 330 picture units,
  // shown as 165, which is 0.3 * 0.55 of W.
  const float s = picture.scale();
  // An effect with no spread along the blade has nothing to stretch; it keeps its proportions.
  if (spread.x > 0 && s > 0)
    glow->setPositionVariance(spread * ((f.spreadShare * W / spread.x) / s * f.spreadFactor));
  glow->setStartSize(kStartSize * W);
  glow->setEndSize(kEndSize * W);
  glow->setSpeed(glow->speed() * f.speedFactor);
  glow->setLife(glow->life() * f.lifeFactor);
  picture.addChild(glow, kEffectZ);
}

}  // namespace dungeon

/*
 * Hangs the particle effect named by a katana's record on its picture; a record with no effect, or
 * an empty name, leaves the picture as it is.
 */
#include "game/tower/KatanaGlow.h"

#include "engine/core/stage.h"
#include "engine/gfx/particle_system.h"
#include "game/rules/KatanaRecord.h"

namespace tower {

namespace {

constexpr float kGlowAlong = 0.285f;  // of the picture's width, from its left edge
constexpr int kGlowZ = 55;

}  // namespace

void addKatanaGlow(engine::Node& picture, const KatanaRecord& katana, float W) {
  const std::optional<std::string> effect = katana.effectFile();
  if (!effect || effect->empty()) return;
  auto glow = engine::make<engine::ParticleEmitter>(*effect);
  const engine::Size size = picture.contentSize();
  glow->setPosition(kGlowAlong * size.width, 0.5f * size.height);
  // At the design width k is 1; a screen twice as wide doubles spread and particle sizes.
  const float k = W / engine::kDesignSize.width;
  glow->setPositionVariance(glow->positionVariance() * k);
  glow->setStartSize(glow->startSize() * k);
  glow->setEndSize(glow->endSize() * k);
  picture.addChild(glow, kGlowZ);
}

}  // namespace tower

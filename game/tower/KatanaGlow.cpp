/*
 * Hangs the particle effect named by a katana's record on its picture as a child, so it moves and
 * scales with the picture; short records and those without an effect add nothing.
 */
#include "game/tower/KatanaGlow.h"

#include "engine/core/stage.h"
#include "engine/gfx/particle_system.h"
#include "game/rules/KatanaRecords.h"

namespace tower {

namespace {

constexpr const char* kNoEffect = "-1";
constexpr float kGlowAlong = 0.285f;  // of the picture's width, from its left edge
constexpr int kGlowZ = 55;

}  // namespace

void addKatanaGlow(engine::Node& picture, const std::vector<std::string>& record, float W) {
  if (record.size() <= static_cast<std::size_t>(KatanaField::effect)) return;
  const std::string& effect = record[KatanaField::effect];
  if (effect.empty() || effect == kNoEffect) return;
  auto glow = engine::make<engine::ParticleEmitter>(effect);
  const engine::Size size = picture.contentSize();
  glow->setPosition(kGlowAlong * size.width, 0.5f * size.height);
  // k is 1 at the design width; on a screen twice as wide it is 2 and doubles the spread and the
  // particle sizes.
  const float k = W / engine::kDesignSize.width;
  glow->setPositionVariance(glow->positionVariance() * k);
  glow->setStartSize(glow->startSize() * k);
  glow->setEndSize(glow->endSize() * k);
  picture.addChild(glow, kGlowZ);
}

}  // namespace tower

#include "game/dungeon/feel/CreepLooks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/gfx/sprite.h"
#include "game/save/RecordFields.h"
#include "game/services/Layout.h"

namespace feel {
namespace {

constexpr float kStepSeconds = 0.24f;
constexpr const char* kStepSuffix = "_step";
// The creep families that have step frames.
constexpr const char* kWalkingFamilies[] = {"img/mons/slime/b", "img/mons/hm/hm", "img/mons/wing/w"};

constexpr const char* kCrownPicture = "img/mons/crown.png";
constexpr float kCrownWidth = 0.42f;  // of the creep's width
constexpr float kCrownY = 0.78f;      // of its height, where the crown's foot sits: under the bar
constexpr int kCrownZ = 8;
constexpr const char* kAuraPicture = "img/mons/aura.png";
constexpr float kAuraWidth = 1.7f;
constexpr int kAuraZ = -1;
constexpr std::uint8_t kAuraLow = 110, kAuraHigh = 230;
constexpr double kAuraPulseSeconds = 0.6;
constexpr engine::Color kGoldBossColour{255, 200, 80};
constexpr int kLeastColourfulness = 40;
constexpr float kBossBarThickness = 1.8f;

// The step frame of a standing picture: "b3.png" walks as "b3_step.png". Pictures of other
// families do not walk.
std::string stepFrameOf(const std::string& path) {
  bool walks = false;
  for (const char* family : kWalkingFamilies) walks = walks || path.rfind(family, 0) == 0;
  const std::size_t dot = path.rfind(".png");
  if (!walks || dot == std::string::npos || dot + 4 != path.size()) return {};
  return path.substr(0, dot) + kStepSuffix + ".png";
}

// The number in a creep's record ("cr12|..." is 12), or 0.
int creepNumber(const std::string& record) {
  const std::size_t digits = record.find_first_of("0123456789");
  return digits == std::string::npos ? 0
                                     : parseLeadingInt(std::string_view(record).substr(digits)).value_or(0);
}

// Both pictures are held, so a step swaps them without looking either up by its path.
struct Frames {
  engine::Handle<engine::Sprite> sprite;
  engine::PicturePtr standing, step;
};

}  // namespace

void startWalking(engine::Sprite& creep) {
  std::vector<Frames> walkers;
  auto add = [&walkers](engine::Sprite& sprite) {
    const std::string step = stepFrameOf(sprite.picturePath());
    if (!step.empty())
      walkers.push_back({std::static_pointer_cast<engine::Sprite>(sprite.self()), sprite.picture(),
                         engine::loadPicture(step)});
  };
  add(creep);
  for (const engine::NodePtr& child : creep.children())
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) add(*sprite);
  if (walkers.empty()) return;
  // Creeps step out of time with each other: the first step waits a little more for higher numbers.
  const float lead = kStepSeconds * static_cast<float>(creepNumber(creep.name()) % 3 + 1) / 3.0f;
  auto stepping = std::make_shared<bool>(false);
  creep.scheduleOnce("walkStart", lead, [walkers, stepping, &creep](float) {
    creep.schedule("walk", kStepSeconds, [walkers, stepping](float) {
      *stepping = !*stepping;
      for (const Frames& f : walkers)
        if (engine::Sprite* s = f.sprite.get()) s->setPicture(*stepping ? f.step : f.standing);
    });
  });
}

void dressBoss(engine::Sprite& creep, const char* hitBarName) {
  const engine::Size size = creep.contentSize();
  engine::Color colour = creep.tint();
  for (const engine::NodePtr& child : creep.children())
    if (child->tint() != engine::kWhite) colour = child->tint();
  // Untinted adventurers and grey slimes glow gold rather than grey.
  const int brightest = std::max({colour.r, colour.g, colour.b}),
            dimmest = std::min({colour.r, colour.g, colour.b});
  if (brightest - dimmest < kLeastColourfulness) colour = kGoldBossColour;

  auto aura = engine::make<engine::Sprite>(kAuraPicture);
  aura->setAnchor(0.5f, 0.5f);
  aura->setPosition(0.5f * size.width, 0.45f * size.height);
  aura->setScale(layout::scaleForWidth(*aura, kAuraWidth * size.width));
  aura->setTint(colour);
  aura->setBlend(engine::BlendMode::Additive);
  aura->setOpacity(kAuraLow);
  creep.addChild(aura, kAuraZ);
  aura->runAction(engine::repeatForever(engine::sequence(
      {engine::fadeTo(kAuraPulseSeconds, kAuraHigh), engine::fadeTo(kAuraPulseSeconds, kAuraLow)})));

  auto crown = engine::make<engine::Sprite>(kCrownPicture);
  crown->setAnchor(0.5f, 0);
  crown->setPosition(0.5f * size.width, kCrownY * size.height);
  crown->setScale(layout::scaleForWidth(*crown, kCrownWidth * size.width));
  creep.addChild(crown, kCrownZ);

  // The rules' bar and its frame stand at the same point; both grow thicker upwards from there.
  engine::Node* bar = creep.childByName(hitBarName);
  if (!bar) return;
  for (const engine::NodePtr& child : creep.children())
    if (child->position() == bar->position() && child->anchor() == bar->anchor())
      child->setScaleY(kBossBarThickness * child->scaleY());
  bar->setTint(colour);
}

}  // namespace feel

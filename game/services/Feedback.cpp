/*
 * Short on-screen effects built from engine actions and particles. Pop, flash and jolt each run
 * under a tag of their own, so a repeat replaces the same effect on that node while the other two
 * go on. Flash, jolt and hit stop do nothing under reduced motion; pop, debris and the split do
 * not look at the option. Debris and the split put new nodes on the layer instead of acting on an
 * existing one.
 */
#include "game/services/Feedback.h"

#include "engine/core/action.h"
#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite.h"
#include "game/services/Layout.h"
#include "game/services/Options.h"

namespace feedback {
namespace {

constexpr int kPopTag = 7201, kFlashTag = 7202, kJoltTag = 7203;
constexpr double kPopOutSeconds = 0.08, kPopBackSeconds = 0.16;
constexpr double kFlashSeconds = 0.18;

constexpr const char* kDebrisFile = "img/effect/burst.plist";
constexpr float kDebrisWidth = 20;  // the width the burst file is made for

constexpr double kHalvesSeconds = 0.45;
constexpr float kHalvesDrop = 10, kHalvesSpread = 7, kHalvesTurn = 35;

// Copies the whole picture's placement and look, so both halves start where it stands; this needs
// a layer with the same coordinates as the picture's parent.
std::shared_ptr<engine::Sprite> half(const engine::Sprite& picture, engine::Rect region) {
  auto part = engine::make<engine::Sprite>(picture.picture());
  part->setRegion(region);
  part->setAnchor(picture.anchor());
  part->setPosition(picture.position());
  part->setScale(picture.scaleX(), picture.scaleY());
  part->setRotation(picture.rotation());
  part->setMirrored(picture.mirrored());
  part->setTint(picture.tint());
  return part;
}

}  // namespace

std::shared_ptr<engine::ParticleEmitter> ownEmitter(const char* file) {
  // One count for the whole process, raised before use: the first emitter gets seed 1, the next 2,
  // whichever effect asks.
  static std::uint32_t seeds = 0;
  auto emitter = engine::make<engine::ParticleEmitter>(file);
  emitter->drawFromOwnGenerator(++seeds);
  return emitter;
}

void pop(engine::Node& node, float restingScale, float size) {
  node.stopActionsByTag(kPopTag);
  // Back to rest first, so a pop that cuts another short starts from the resting scale and not
  // from a half-swollen one. With a resting scale of 0.5 and the default size it peaks at 0.7,
  // then returns to 0.5.
  node.setScale(restingScale);
  auto swell = engine::sequence({engine::scaleTo(kPopOutSeconds, size * restingScale, engine::Easing::Out),
                                 engine::scaleTo(kPopBackSeconds, restingScale, engine::Easing::In)});
  swell->setTag(kPopTag);
  node.runAction(swell);
}

void flash(engine::Node& node, engine::Color colour, engine::Color resting) {
  if (options::reduceMotion()) return;
  // The earlier flash's pending return to rest goes too; left running, it would end the new colour
  // early.
  node.stopActionsByTag(kFlashTag);
  node.setTint(colour);
  // The delayed call looks the node up through a handle and skips the tint when it is gone.
  engine::Handle<engine::Node> target(node.self());
  auto back = engine::sequence({engine::delay(kFlashSeconds), engine::call([target, resting] {
                                  if (engine::Node* n = target.get()) n->setTint(resting);
                                })});
  back->setTag(kFlashTag);
  node.runAction(back);
}

void jolt(engine::Node& node, float strength, double seconds) {
  if (options::reduceMotion()) return;
  node.stopActionsByTag(kJoltTag);
  auto shake = engine::shake(seconds, strength);
  shake->setTag(kJoltTag);
  node.runAction(shake);
}

void debris(engine::Node& layer, engine::Vec2 at, float width, engine::Color colour, int z) {
  auto chips = ownEmitter(kDebrisFile);
  engine::EmitterSettings settings = chips->settings();
  settings.startColor = {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1};
  // The same colour at zero opacity, so the chips fade out without changing hue.
  settings.endColor = {settings.startColor.r, settings.startColor.g, settings.startColor.b, 0};
  chips->setSettings(settings);
  chips->setPosition(at);
  chips->setScale(width / kDebrisWidth);
  layer.addChild(chips, z);
}

// The original picture is left as it is; taking it off the screen is up to the caller.
void splitApart(engine::Node& layer, const engine::Sprite& picture, float share, int z) {
  if (!picture.picture()) return;
  // Regions are fractions of the picture: a share of 0.3 gives the first half 0 to 0.3 and the
  // second 0.3 to 1.
  auto first = half(picture, {{0, 0}, {share, 1}});
  auto second = half(picture, {{share, 0}, {1 - share, 1}});
  for (const auto& [part, side] : {std::pair{first, -1.0f}, std::pair{second, 1.0f}}) {
    layer.addChild(part, z);
    // From (100, 50) the first half goes to (93, 40) and the second to (107, 40), turning opposite
    // ways.
    const engine::Vec2 to = part->position() + engine::Vec2{side * kHalvesSpread, -kHalvesDrop};
    part->runAction(engine::moveTo(kHalvesSeconds, to, engine::Easing::Out));
    part->runAction(engine::rotateBy(kHalvesSeconds, side * kHalvesTurn));
    // Move, turn and fade run side by side for the same time, so the removal comes as they end.
    part->runAction(engine::sequence({engine::fadeOut(kHalvesSeconds), engine::removeSelf()}));
  }
}

void hitStop(double seconds) {
  if (options::reduceMotion()) return;
  if (engine::Stage* stage = engine::Context::current().stage) stage->requestHold(seconds);
}

}  // namespace feedback

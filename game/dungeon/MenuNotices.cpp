/*
 * Puts short-lived notices on a scene's layer that clear themselves away. Both kinds run the same
 * sequence of hold, fade and removal, so no caller has to keep or delete anything. The day's
 * effect also carries a name, by which a second call finds and replaces the first, and an undrawn
 * button that removes it early. Sizes and positions are fractions of the layer's content size.
 */
#include "game/dungeon/MenuNotices.h"

#include "engine/core/action.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/services/DailyEffects.h"
#include "game/services/FloatingText.h"
#include "game/services/FramedPlate.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"

namespace dungeon {
namespace {

constexpr int kMenuNoticeZ = 33;
constexpr int kEffectNoticeZ = 999;
constexpr double kNoticeHoldSeconds = 1.0;
constexpr double kNoticeFadeSeconds = 0.5;
// The day's effect is read, not glanced at: it stays this long, or until tapped.
constexpr double kEffectHoldSeconds = 4.0;
constexpr const char* kClearPicture = "img/bg/bg00.png";  // a button drawn as nothing

engine::ActionPtr holdThenFade(double holdSeconds = kNoticeHoldSeconds) {
  // The removal comes last, so the node leaves its parent only after the fade: with the default
  // hold, 1.5 seconds after the start.
  return engine::sequence(
      {engine::delay(holdSeconds), engine::fadeOut(kNoticeFadeSeconds), engine::removeSelf()});
}

}  // namespace

void showMenuNotice(engine::Layer& scene, const std::string& textKey, const std::string& picture) {
  const float W = scene.contentSize().width, H = scene.contentSize().height;
  auto help = engine::make<engine::Sprite>(picture);
  help->setScale(layout::scaleForWidth(*help, 0.8f * W));
  help->setAnchor(0.5f, 0.5f);
  help->setPosition(0.5f * W, 0.35f * H);
  scene.addChild(help, kMenuNoticeZ);
  help->runAction(holdThenFade());

  // Added after the picture, so that the picture never hides the words.
  Languages& languages = Languages::current();
  auto label = engine::make<engine::Label>(languages.textForKey(textKey), languages.fontPath(), 25);
  label->setAnchor(0.5f, 0.5f);
  label->setPosition(W / 2, H / 2);
  label->setTextColor(engine::kWhite);
  label->setScale(fitScale(*label, 0.9f * W));
  scene.addChild(label, kMenuNoticeZ);
  label->runAction(holdThenFade());
}

void showTodaysEffect(engine::Layer& scene) {
  const float W = scene.contentSize().width, H = scene.contentSize().height;
  scene.removeChildByName(names::kEffectNotice);
  // One parent for plate, label and button, so the end of the fade or a tap clears all three with
  // a single removal.
  auto notice = engine::make<engine::Node>();
  notice->setName(names::kEffectNotice);
  scene.addChild(notice, kEffectNoticeZ);
  auto label = makeLabel(todaysEffectText(), 35);
  label->setScale(fitScale(*label, 0.85f * W));
  label->setPosition(0.5f * W, 0.65f * H);
  // The label must have its scale and position before this call, since the plate is made from it;
  // the button below then copies the plate's shown size, anchor and position.
  const engine::Sprite& plate = addPlateBehind(*notice, *label, 0);
  notice->addChild(label, 1);
  // A tap on the plate puts the notice away before its time.
  auto dismiss = engine::make<engine::Button>(kClearPicture);
  dismiss->setName(names::kEffectNotice);
  layout::stretchTo(*dismiss, layout::shownWidth(plate), layout::shownHeight(plate));
  dismiss->setAnchor(plate.anchor().x, plate.anchor().y);
  dismiss->setPosition(plate.position());
  // The button is a child of the notice, so its handler holds a handle and not the owning pointer,
  // which would keep the two alive in a ring.
  engine::Handle<engine::Node> shown(notice);
  dismiss->setHandler([shown](engine::Button&, engine::TouchPhase phase) {
    if (engine::Node* n = shown.get(); n && phase == engine::TouchPhase::Ended) n->removeFromParent();
  });
  notice->addChild(dismiss, 2);
  notice->runAction(holdThenFade(kEffectHoldSeconds));
}

}  // namespace dungeon

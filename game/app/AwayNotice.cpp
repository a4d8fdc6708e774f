/*
 * Builds and removes an overlay on a scene: a shade stretched over the scene's full size with one
 * word centred on it. The overlay is found again by its node name alone, so no pointer or flag is
 * kept between calls.
 */
#include "game/app/AwayNotice.h"

#include "engine/core/scene.h"
#include "engine/gfx/sprite.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"

namespace {

constexpr const char* kNoticeName = "laAway";
constexpr const char* kShadePicture = "img/bg/bgB80.png";
// Over everything a scene shows, its floating notices included.
constexpr int kNoticeZ = 100000;
constexpr int kTextSize = 40;
constexpr float kTextWidth = 0.8f;  // of the visible width

}  // namespace

void showAwayNotice(engine::Scene& scene, bool shown) {
  // Also runs before showing, so a second show in a row replaces the notice instead of stacking
  // another shade on it.
  scene.removeChildByName(kNoticeName);
  if (!shown) return;
  const engine::Size size = scene.contentSize();
  auto notice = engine::make<engine::Node>();
  notice->setName(kNoticeName);
  auto shade = engine::make<engine::Sprite>(kShadePicture);
  layout::stretchTo(*shade, size.width, size.height);
  shade->setAnchor(0, 0);
  shade->setPosition(0, 0);
  notice->addChild(shade, 0);
  auto word = makeLabel(Languages::current().textForKey("pause"), kTextSize);
  word->setPosition(0.5f * size.width, 0.5f * size.height);
  word->setScale(fitScale(*word, kTextWidth * size.width));
  notice->addChild(word, 1);
  scene.addChild(notice, kNoticeZ);
}

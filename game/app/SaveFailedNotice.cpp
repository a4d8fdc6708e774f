/*
 * Puts a text on a plate high in the scene for a few seconds, after which both fade and remove
 * themselves. Text and plate are separate nodes, each given its own action from the same helper,
 * so they leave together without a timer here.
 */
#include "game/app/SaveFailedNotice.h"

#include "engine/core/action.h"
#include "engine/core/scene.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/label.h"
#include "game/services/FloatingText.h"
#include "game/services/FramedPlate.h"
#include "game/text/Languages.h"

namespace {

constexpr const char* kNoticeName = "laSaveFailed";
// Over everything a scene shows, its floating notices and the away notice included.
constexpr int kNoticeZ = 100001;
constexpr int kTextSize = 22;
constexpr float kTextWidth = 0.85f;  // of the visible width
constexpr float kHeight = 0.86f;     // of the visible height
constexpr double kShownSeconds = 6.0;
constexpr double kFadeSeconds = 1.0;

engine::ActionPtr stayThenFade() {
  // Six seconds in full view and one fading, so seven in all.
  return engine::sequence(
      {engine::delay(kShownSeconds), engine::fadeOut(kFadeSeconds), engine::removeSelf()});
}

}  // namespace

void showSaveFailedNotice(engine::Scene& scene) {
  // A failure reported while the notice is still up neither adds another nor extends its time. The
  // name becomes free once the text removes itself.
  if (scene.childByName(kNoticeName)) return;
  const engine::Size size = scene.contentSize();
  auto text = makeLabel(Languages::current().textForKey("saveFailed"), kTextSize);
  text->setName(kNoticeName);
  text->setPosition(0.5f * size.width, kHeight * size.height);
  text->setScale(fitScale(*text, kTextWidth * size.width));
  engine::Sprite& plate = addPlateBehind(scene, *text, kNoticeZ);
  plate.runAction(stayThenFade());
  scene.addChild(text, kNoticeZ);
  text->runAction(stayThenFade());
}

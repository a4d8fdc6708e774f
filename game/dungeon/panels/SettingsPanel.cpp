/*
 * Fills the scene's settings container with buttons and handles the presses that change a setting
 * in place. Each opening throws the old buttons away and builds new ones, so their pictures and
 * dimming follow the current state. Music and sound take their state from the store, while the
 * floating numbers take theirs from two flags the scene owns and shares by reference. A press is
 * told apart by its button's tag, and the button is then redrawn without rebuilding the panel.
 */
#include "game/dungeon/panels/SettingsPanel.h"

#include "engine/core/action.h"
#include "game/dungeon/panels/DesktopPanel.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"
#include "game/services/Switches.h"
#include "game/services/Tooltips.h"
#include "game/text/Languages.h"

namespace dungeon {
namespace {

constexpr double kOpenSeconds = 0.25;
constexpr float kClosedScale = 0.001f;
constexpr int kCloseZ = 2;
constexpr std::uint8_t kDimmed = 100, kOpaque = 255;

const char* musicPicture() {
  // Only a stored 1 counts as off; 0 or another value shows the "on" picture.
  return load(keys::musicOff) == 1 ? "img/icon/mOff.png" : "img/icon/mOn.png";
}
const char* soundPicture() {
  return load(keys::soundOff) == 1 ? "img/icon/sOff.png" : "img/icon/sOn.png";
}

}  // namespace

// The returned reference rests on the panel holding the button, since the local handle ends here.
// It must not be used after the panel's children are removed.
engine::Button& SettingsPanel::addButton(engine::Layer& panel, const std::string& picture, int tag) {
  auto button = shared_.makeButton(picture);
  button->setTag(tag);
  panel.addChild(button);
  return *button;
}

void SettingsPanel::open() {
  engine::Layer* panel = container_.get();
  if (!panel) return;
  const float W = shared_.W, H = shared_.H;
  // The children of the last opening go first, or every opening would stack a second set of
  // buttons on them.
  panel->removeAllChildren();
  panel->setName(names::kSettings);
  panel->setVisible(true);
  panel->setScale(kClosedScale);
  panel->runAction(engine::scaleTo(kOpenSeconds, 1.0f, engine::Easing::Out));

  auto backdrop = layout::fullScreenBackdrop("img/bg/bgB80.png", W, H);
  panel->addChild(backdrop);

  panel->addChild(shared_.makeCloseArrow(names::kSettings, kTagHide), kCloseZ);

  struct Entry {
    std::string picture;
    float widthShare;
    engine::Vec2 anchor, at;
    int tag;
    const char* tip;
  };
  // Places are fractions of the screen. With W = 1000 the music button is 100 wide and spans 200
  // to 300, and the sound button starts at 400. The upper row hangs from 0.85 H by its top edge,
  // the lower one is centred on 0.35 H.
  const Entry entries[] = {
      {musicPicture(), 0.1f, {0, 1}, {0.2f * W, 0.85f * H}, kTagMusic, "tipMusic"},
      {soundPicture(), 0.1f, {0, 1}, {0.4f * W, 0.85f * H}, kTagSound, "tipSound"},
      {"img/icon/btCoinOff.png", 0.12f, {0, 1}, {0.6f * W, 0.85f * H}, kTagCoinText, "tipCoinText"},
      {"img/icon/btDameOff.png", 0.12f, {0, 1}, {0.8f * W, 0.85f * H}, kTagDamageText, "tipDamageText"},
      {"img/icon/btRestart.png", 0.12f, {0, 0.5f}, {0.4f * W, 0.35f * H}, kTagRestart, "tipNewGame"},
      {"img/icon/bthow.png", 0.12f, {0, 0.5f}, {0.2f * W, 0.35f * H}, kTagHelp, "tipHelp"},
      {"img/icon/btLike.png", 0.12f, {0, 0.5f}, {0.6f * W, 0.35f * H}, kTagRate, "tipRate"},
      {"img/icon/btMore.png", 0.12f, {0, 0.5f}, {0.8f * W, 0.35f * H}, kTagMoreGames, "tipMoreGames"},
  };
  for (const Entry& entry : entries) {
    engine::Button& button = addButton(*panel, entry.picture, entry.tag);
    button.setScale(layout::scaleForWidth(button, entry.widthShare * W));
    button.setAnchor(entry.anchor.x, entry.anchor.y);
    button.setPosition(entry.at);
    // The scene's flags decide here, not the store, so the button agrees with what combat reads.
    if (entry.tag == kTagCoinText && !showCoinText_) button.setOpacity(kDimmed);
    if (entry.tag == kTagDamageText && !showDamageText_) button.setOpacity(kDimmed);
    tooltips::attach(*panel, button, entry.tip);
  }

  engine::Button& language =
      addButton(*panel, Languages::current().flagPicture(load(keys::language, 0)), kTagLanguages);
  // Its own shape, ending short of the music button beside it.
  layout::stretchTo(language, 0.13f * W, 0.074f * H);
  language.setAnchor(0, 0.5f);
  // The shown height is the stretched one, so the stretch must come first. The middle lands at
  // 0.85 H - 0.074 H = 0.776 H and the top at 0.813 H, a little under the tops of the row beside
  // it.
  language.setPosition(0.058f * W, 0.85f * H - layout::shownHeight(language));
  language.setName(names::kLanguageEntry);

  // The options page on every platform, and beside it the desktop's own page where there is one.
  const bool desktop = DesktopPanel::settings() != nullptr;
  // Alone, the options entry stands in the middle; with the desktop's entry the pair sits evenly
  // around it, at 0.3 and 0.7.
  addPageEntry(*panel, kTagOptionsPage, "optTitle", desktop ? 0.3f : 0.5f);
  if (desktop) addPageEntry(*panel, kTagDesktopPage, "dskTitle", 0.7f);
}

void SettingsPanel::addPageEntry(engine::Layer& panel, int tag, const char* textKey, float x) {
  const float W = shared_.W, H = shared_.H;
  // Below the game's own entries, so their places stay as they are.
  engine::Button& entry = addButton(panel, "img/icon/btBt.png", tag);
  entry.setScale(layout::scaleForHeight(entry, 0.11f * H));
  entry.setPosition(x * W, 0.12f * H);
  // The caption is a child of the panel rather than of the button, so the button's scale does not
  // touch it. It copies the button's position and measures its shown width, so both must be set by
  // now.
  auto caption = makeLabel(Languages::current().textForKey(textKey), 20);
  caption->setPosition(entry.position());
  caption->setScale(fitScale(*caption, 0.85f * layout::shownWidth(entry)));
  panel.addChild(caption);
}

PressResult SettingsPanel::press(engine::Button& button) {
  switch (button.tag()) {
    case kTagMusic:
      switchMusic(button);
      break;
    case kTagSound:
      switchSound(button);
      break;
    case kTagDamageText:
      switchNumbers(button, showDamageText_, toggleDamageText);
      break;
    case kTagCoinText:
      switchNumbers(button, showCoinText_, toggleCoinText);
      break;
    default:
      break;
  }
  return PressResult::Plain;
}

void SettingsPanel::switchMusic(engine::Button& button) {
  // The toggle comes before the picture, which is chosen from the stored value.
  toggleMusic();
  button.setNormalPicture(musicPicture());
  if (load(keys::musicOff) == 0) playMusic();
}

void SettingsPanel::switchSound(engine::Button& button) {
  toggleSound();
  button.setNormalPicture(soundPicture());
}

void SettingsPanel::switchNumbers(engine::Button& button, bool& shown, void (*toggleStored)()) {
  // The scene's flag and the stored one are flipped separately, neither copied from the other, so
  // they must agree beforehand: both on becomes both off, but a mismatch would last through every
  // press.
  shown = !shown;
  button.setOpacity(shown ? kOpaque : kDimmed);
  toggleStored();
}

}  // namespace dungeon

/*
 * Builds a settings page in steps: makeSettingsPage returns the shaded page with its arrow and
 * title, addSettingRow puts the rows on it, and showSettingValue later rewrites one value in
 * place. The value's label is a child of the page, not of its button, so the two are tied by name:
 * the label is called after the setting with "Value" added, and the button's name leads back to
 * it. Setting names therefore have to differ within a page.
 */
#include "game/dungeon/shared/SettingRows.h"

#include "game/dungeon/shared/DungeonNames.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"

namespace dungeon {
namespace {

constexpr int kCloseZ = 2, kItemZ = 5;
constexpr int kTextSize = 20, kTitleSize = 23;

std::string valueName(const std::string& setting) {
  return setting + "Value";
}

void fitOnButton(engine::Label& caption, const engine::Button& button) {
  // Back to full size first, so that the scale fitted to the former value does not affect the new
  // fit.
  caption.setScale(1);
  // The caption lies on the page, so it is measured against the button's shown, scaled width.
  caption.setScale(fitScale(caption, 0.75f * layout::shownWidth(button)));
}

}  // namespace

std::string settingText(const char* key) {
  return Languages::current().textForKey(key);
}

std::string onOffText(bool on) {
  return settingText(on ? "dskOn" : "dskOff");
}

std::shared_ptr<engine::Layer> makeSettingsPage(const DungeonShared& shared, const std::string& name,
                                                const std::string& title) {
  const float W = shared.W, H = shared.H;
  auto page = shared.makeBackdrop(name, "img/bg/bgB80.png");
  // A second shade, so that the settings under the page hardly show.
  auto shade = engine::make<engine::Sprite>("img/bg/bgB80.png");
  layout::stretchTo(*shade, W, H);
  shade->setAnchor(0, 0);
  shade->setPosition(0, 0);
  page->addChild(shade, 1);

  page->addChild(shared.makeCloseArrow(name, kTagClose), kCloseZ);

  auto heading = makeLabel(title, kTitleSize);
  heading->setAnchor(0.5f, 1);
  heading->setPosition(0.5f * W, H - 5.5f);
  heading->setScale(fitScale(*heading, 0.55f * W));
  page->addChild(heading, kItemZ);
  return page;
}

void addSettingRow(const DungeonShared& shared, engine::Layer& page, const std::string& setting,
                   const std::string& name, const std::string& value, int tag, int row) {
  const float W = shared.W, H = shared.H;
  // Row 0 stands at 0.76 H and row 1 at 0.63 H. Row 5, at 0.11 H, is the last that fits, as row 6
  // would fall at -0.02 H, below the screen.
  const float y = (0.76f - 0.13f * static_cast<float>(row)) * H;

  auto label = makeLabel(name, kTextSize);
  label->setAnchor(0, 0.5f);
  label->setPosition(0.12f * W, y);
  label->setScale(fitScale(*label, 0.45f * W));
  page.addChild(label, kItemZ);

  auto button = shared.makeButton("img/icon/btBt.png");
  button->setScale(layout::scaleForHeight(*button, 0.11f * H));
  button->setPosition(0.75f * W, y);
  button->setTag(tag);
  button->setName(setting);
  page.addChild(button, kItemZ);

  auto caption = makeLabel(value, kTextSize);
  caption->setName(valueName(setting));
  caption->setPosition(0.75f * W, y);
  fitOnButton(*caption, *button);
  page.addChild(caption, kItemZ);
}

void showSettingValue(engine::Node& page, engine::Button& button, const std::string& value) {
  auto* caption = dynamic_cast<engine::Label*>(page.childByName(valueName(button.name())));
  // The cast gives null both for a missing child and for one that is not a label; the page then
  // stays as it is.
  if (!caption) return;
  caption->setText(value);
  fitOnButton(*caption, button);
}

}  // namespace dungeon

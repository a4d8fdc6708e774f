/*
 * Builds the options page and turns presses on its value buttons into changed options. One string
 * per option ties it together: open() hands it to the row, the pressed button brings it back as
 * its name, step() changes the option it names and valueText() reads the new value for display.
 * The option values live in the options service, so the page can be thrown away and built again at
 * will.
 */
#include "game/dungeon/panels/OptionsPanel.h"

#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/SettingRows.h"
#include "game/save/RecordFields.h"
#include "game/services/Options.h"
#include "game/services/TextFrames.h"

namespace dungeon {
namespace {

constexpr const char* kTextSize = "textSize";
constexpr const char* kMotion = "motion";
constexpr const char* kColours = "colours";
constexpr const char* kVolume = "volume";

}  // namespace

void OptionsPanel::open() {
  engine::Layer* scene = shared_.scene.get();
  if (!scene) return;
  // Taking away an earlier page lets open() also serve as a refresh; without this a second page
  // would be stacked on the first.
  scene->removeChildByName(names::kOptions);
  auto page = makeSettingsPage(shared_, names::kOptions, settingText("optTitle"));
  const struct {
    const char* option;
    const char* textKey;
  } rows[] = {
      {kTextSize, "optText"}, {kMotion, "optMotion"}, {kColours, "optColours"}, {kVolume, "optVolume"}};
  int row = 0;
  for (const auto& r : rows)
    addSettingRow(shared_, *page, r.option, settingText(r.textKey), valueText(r.option), kTagOption, row++);
  scene->addChild(page, kSettingsPageZ);
  frames::fitLabelsToFrames(*page);
}

PressResult OptionsPanel::press(engine::Button& button) {
  if (button.tag() == kTagOptionsPage) {
    open();
    return PressResult::Plain;
  }
  step(button.name());
  // Large text shows on the page itself at once.
  if (button.name() == kTextSize) {
    // The new text size affects the whole page, so it is rebuilt. This removes the page the
    // pressed button stands on, so the button is not used afterwards.
    open();
    return PressResult::Plain;
  }
  engine::Layer* scene = shared_.scene.get();
  // The value has changed by now even if the page is gone; then there is just no text to update.
  if (engine::Node* page = scene ? scene->childByName(names::kOptions) : nullptr)
    showSettingValue(*page, button, valueText(button.name()));
  return PressResult::Plain;
}

std::string OptionsPanel::valueText(const std::string& option) {
  if (option == kTextSize) return settingText(options::largeText() ? "optLarge" : "optNormal");
  if (option == kMotion) return onOffText(options::reduceMotion());
  if (option == kColours) return onOffText(options::clearColours());
  // Volume is the fallback for a name that matches none above, so a new option needs its own line
  // here as well as in step(). A volume of 40 gives "40 %".
  return formatText("%d %%", options::volume());
}

void OptionsPanel::step(const std::string& option) {
  if (option == kTextSize)
    options::setLargeText(!options::largeText());
  else if (option == kMotion)
    options::setReduceMotion(!options::reduceMotion());
  else if (option == kColours)
    options::setClearColours(!options::clearColours());
  else if (option == kVolume)
    options::setVolume(options::nextVolume(options::volume()));
}

}  // namespace dungeon

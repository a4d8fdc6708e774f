/*
 * Lays out the difficulty buttons from a table and stores the chosen one. A row's name is both the
 * button's name and, read as a number, the value saved as the game mode, so the press needs no
 * table of its own. The panel grows from almost nothing when opened and goes away once a mode is
 * saved.
 */
#include "game/dungeon/panels/ModePanel.h"

#include "engine/core/action.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/PanelText.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr int kPanelZ = 9999;
constexpr double kGrowSeconds = 0.1;

// One row of the choice. The name must begin with a number, or a press on its button is ignored; a
// null overlay leaves the plain plate.
struct Mode {
  const char* name;
  float height;  // of H
  float y;       // of H
  const char* overlay;
  const char* key;
  int size;
  engine::Color colour;
  float textWidth;  // of the button's width: Hard's swords and Hell's flames stand at its sides
};

constexpr Mode kModes[] = {
    {"1", 0.2f, 0.7f, nullptr, "mEasy", 30, kGreen, 1},
    {"3", 0.225f, 0.5f, "img/icon/btcm1.png", "mHard", 30, engine::kWhite, 0.34f},
    {"5", 0.25f, 0.25f, "img/icon/btcm2.png", "mHell", 35, kRed, 0.6f},
};

}  // namespace

void ModePanel::openIfUnchosen(int day) {
  // A save without the key loads as not chosen, so a new game is asked too, while a mode already
  // stored on day 1 is left alone.
  if (day <= 1 && load(keys::gameMode, keys::kModeNotChosen) == keys::kModeNotChosen) open();
}

void ModePanel::open() {
  const float W = shared_.W, H = shared_.H;
  auto panel = shared_.makeBackdrop(names::kModes, "img/bg/bgB80.png");
  panel->setScale(0.01f);
  panel->runAction(engine::scaleTo(kGrowSeconds, 1.0f, engine::Easing::Out));
  shared_.scene->addChild(panel, kPanelZ);

  auto title = panelText(textOf("cMode"), 35, engine::kWhite);
  title->setAnchor(0.5f, 1);
  title->setPosition(0.5f * W, 0.985f * H);
  fitTo(*title, 0.35f * W);
  panel->addChild(title);

  for (const Mode& mode : kModes) {
    std::shared_ptr<engine::Button> shown;
    // The first pass makes the plate and the second the overlay, if there is one. Both carry the
    // same tag and name, so a touch on either picks the mode.
    for (const char* picture : {"img/icon/btBt.png", mode.overlay}) {
      if (!picture) continue;
      auto button = shared_.makeButton(picture);
      button->setScale(layout::scaleForHeight(*button, mode.height * H));
      button->setAnchor(0.5f, 0.5f);
      button->setPosition(0.5f * W, mode.y * H);
      button->setTag(kTagMode);
      button->setName(mode.name);
      panel->addChild(button, shown ? 3 : 2);
      // Only the plate is remembered: the label is centred on it and measured by its width, so
      // Hard's text gets 0.34 of the plate whatever the overlay's size. Depths 2, 3 and 4 put
      // plate, overlay and label in that order.
      if (!shown) shown = button;
    }
    auto label = panelText(textOf(mode.key), mode.size, mode.colour);
    label->setAnchor(0.5f, 0.5f);
    label->setPosition(shown->position());
    fitTo(*label, mode.textWidth * layout::shownWidth(*shown));
    panel->addChild(label, 4);
  }
}

PressResult ModePanel::press(engine::Button& button) {
  std::optional<int> mode = parseLeadingInt(button.name());
  if (!mode) return PressResult::Plain;
  save(keys::gameMode, *mode);
  // The buttons are direct children of the panel, so the parent is the whole panel. Removing it
  // takes the pressed button along, which is why the name is read first.
  if (engine::Node* panel = button.parent()) panel->removeFromParent();
  return PressResult::Plain;
}

}  // namespace dungeon

/*
 * Fills the scene's language container with flags and turns a pressed flag into a change of
 * language. The container's own name records whether it was filled, so later openings only scale
 * it back up. A flag carries its language id as its name, which the press reads back before
 * leaving for a new Dungeon screen.
 */
#include "game/dungeon/panels/LanguagePanel.h"

#include "engine/core/action.h"
#include "engine/core/log.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/LanguageNames.h"
#include "game/services/Layout.h"
#include "game/services/Screens.h"
#include "game/text/Languages.h"

namespace dungeon {
namespace {

constexpr double kShowSeconds = 0.1;
constexpr double kSwitchSeconds = 1.0;
constexpr int kFlagZ = 5;

}  // namespace

void LanguagePanel::open() {
  engine::Layer* container = container_.get();
  if (!container) return;
  container->setVisible(true);
  if (container->name() != names::kUnbuilt) {
    container->runAction(engine::scaleTo(kShowSeconds, 1.0f, engine::Easing::Out));
    return;
  }
  // The new name goes on before the build, because build copies it to the close area; it also
  // keeps the next opening from adding the flags again.
  container->setName(names::kLanguages);
  build(*container);
}

void LanguagePanel::build(engine::Layer& container) {
  const float W = shared_.W, H = shared_.H;
  // Touching anywhere but a flag closes the panel; the dungeon behind is dimmed, so that the
  // languages' names read over it.
  auto closeArea = shared_.makeButton("img/bg/bgB80.png");
  layout::stretchTo(*closeArea, W, H);
  closeArea->setAnchor(0.5f, 0.5f);
  closeArea->setPosition(W / 2, H / 2);
  closeArea->setTag(kTagHide);
  closeArea->setName(container.name());
  container.addChild(closeArea, 0);

  const Languages& languages = Languages::current();
  const int current = load(keys::language, 0);
  // k counts flag heights down from 0.85 H and grows only for a flag that is added, so the skipped
  // current language leaves no gap. With flags 0.085 H high, the first centre is at 0.85 - 2 *
  // 0.085 = 0.68 H and the next at 0.595 H.
  int k = 2;
  for (int id : Languages::kPanelOrder) {
    if (id == current) continue;
    auto flag = shared_.makeButton(languages.flagPicture(id));
    layout::stretchTo(*flag, 0.15f * W, 0.085f * H);
    flag->setAnchor(0, 0.5f);
    flag->setPosition(0.058f * W, 0.85f * H - k * layout::shownHeight(*flag));
    flag->setTag(kTagLanguage);
    flag->setName(std::to_string(id));
    container.addChild(flag, kFlagZ);
    addOwnNameBeside(container, *flag, id, kFlagZ);
    ++k;
  }
}

PressResult LanguagePanel::press(engine::Button& button) {
  if (button.tag() == kTagLanguage) {
    choose(button);
  } else {
    open();
  }
  return PressResult::Plain;
}

void LanguagePanel::choose(const engine::Button& flag) {
  const std::optional<int> id = parseLeadingInt(flag.name());
  if (!id) {
    engine::logLine(engine::LogLevel::Warning, "LanguagePanel",
                    "a flag without a language id: " + flag.name());
    return;
  }
  // The language is set before the screen changes, so the new dungeon takes its texts in it.
  Languages::current().setLanguage(*id);
  goTo(Screen::Dungeon, {engine::TransitionKind::SlideInRight, kSwitchSeconds});
}

}  // namespace dungeon

/*
 * Presents the gem made last: its picture, level and effect on a panel that grows into view, with
 * a confirm button below. The gem is not passed in but found through the saved count of gems made,
 * so its record and the count must both be stored before the panel is shown.
 */
#include "game/dungeon/panels/NewGemPanel.h"

#include <optional>

#include "engine/core/action.h"
#include "engine/gfx/sprite.h"
#include "game/dungeon/panels/KatanaParts.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/PanelButtons.h"
#include "game/dungeon/shared/PanelText.h"
#include "game/rules/GemRecord.h"
#include "game/rules/GemRecords.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr const char* kOperation = "showing a new gem";
constexpr int kPanelZ = 999;
constexpr float kOpenScale = 0.001f;
constexpr double kGrowSeconds = 0.1;
constexpr int kTextZ = 5, kGemZ = 2;
constexpr int kTitleSize = 23, kTextSize = 23, kConfirmSize = 25;

}  // namespace

void NewGemPanel::show() {
  engine::Layer* scene = shared_.scene.get();
  if (!scene) return;
  const float W = shared_.W, H = shared_.H;
  auto panel = shared_.makeBackdrop(names::kNewGem, "img/bg/bgSS.jpg");
  panel->setScale(kOpenScale);
  panel->runAction(engine::scaleTo(kGrowSeconds, 1, engine::Easing::Out));
  scene->addChild(panel, kPanelZ);

  auto title = makeLabel(textOf("gemcb"), kTitleSize);
  title->setAnchor(0.5f, 1);
  title->setPosition(0.5f * W, 0.9f * H);
  panel->addChild(title, kTextZ);

  // The count doubles as the number of the newest gem: a count of 7 reads the record "Gem7".
  const std::string id = formatText("Gem%d", load(keys::gemsMade));
  // If the record cannot be read, the picture and text are left out, but the title and the confirm
  // button still appear, so the player is not stuck on the panel.
  if (const std::optional<GemRecord> gem = GemRecord::read(id, kOperation)) {
    auto picture = engine::make<engine::Sprite>(gem->image);
    picture->setScale(layout::scaleForWidth(*picture, 0.15f * W));
    picture->setAnchor(0, 1);
    picture->setPosition(0.1f * W, 0.58f * H);
    panel->addChild(picture, kGemZ);

    auto text = makeLabel(formatText("%s: %d\n%s", textOf("gemLv").c_str(), gem->level,
                                     GemRecords::current().describe(gem->colour, gem->level).c_str()),
                          kTextSize);
    // Picture and text hang from the same top edge at 0.58 H. The picture spans 0.1 W to 0.25 W;
    // the text starts at 0.35 W and is fitted to 0.6 W, so it ends by 0.95 W.
    text->setAnchor(0, 1);
    text->setPosition(0.35f * W, 0.58f * H);
    text->setScale(fitScale(*text, 0.6f * W));
    panel->addChild(text, kTextZ);
  }

  // The button bears the panel's own name beside the close tag, which tells the handler of the
  // press what to close.
  engine::Button& confirm =
      addPanelButton(shared_, *panel, kTagClose, names::kNewGem, {0.5f * W, 0.15f * H}, 0.12f * H);
  addButtonText(confirm, textOf("confirm"), kConfirmSize).setTextColor(engine::kWhite);
}

}  // namespace dungeon

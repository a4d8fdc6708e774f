/*
 * Shows one gem on a layer of its own and, when a katana is named, lets the player socket the gem
 * into it. The gem's key travels as the socket button's name, while press() takes the katana from
 * shared_.selectedKatana, so the bag must have set that before. socket() checks both records and
 * then writes the change; only when it succeeds does press() clear the panels and have the
 * katana's detail shown with its new values.
 */
#include "game/dungeon/panels/GemDetailPanel.h"

#include <optional>

#include "engine/core/action.h"
#include "game/dungeon/panels/KatanaParts.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/PanelButtons.h"
#include "game/dungeon/shared/PanelText.h"
#include "game/rules/GemRecord.h"
#include "game/rules/GemRecords.h"
#include "game/rules/KatanaRecords.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr const char* kOpenOperation = "showing a gem";
constexpr const char* kSocketOperation = "socketing a gem";
constexpr const char* kLogTag = "GemDetailPanel";

// One above the katana's detail, which lies at 110 in the same scene, so the gem covers it in
// socket mode.
constexpr int kPanelZ = 111;
constexpr float kOpenScale = 0.01f;
constexpr double kGrowSeconds = 0.1;
constexpr int kCloseZ = 2, kGemZ = 2, kTextZ = 3, kSocketZ = 2;
constexpr int kTextSize = 25, kSocketTextSize = 21;

}  // namespace

void GemDetailPanel::show(const std::string& katanaId, const std::string& gemId) {
  const std::optional<GemRecord> gem = GemRecord::read(gemId, kOpenOperation);
  engine::Layer* scene = shared_.scene.get();
  // Tested before a layer is made, so a failed read leaves the scene as it was.
  if (!gem || !scene) return;
  const float W = shared_.W, H = shared_.H;
  auto panel = shared_.makeBackdrop(names::kGemDetail, "img/bg/bgSS.jpg");
  panel->setScale(kOpenScale);
  panel->runAction(engine::scaleTo(kGrowSeconds, 1, engine::Easing::Out));
  scene->addChild(panel, kPanelZ);
  panel->addChild(shared_.makeCloseArrow(names::kGemDetail, kTagClose), kCloseZ);

  auto picture = shared_.makeButton(gem->image);
  picture->setScale(layout::scaleForHeight(*picture, 0.2f * H));
  picture->setPosition(0.5f * W, 0.85f * H);
  panel->addChild(picture, kGemZ);

  auto text = makeLabel(formatText("%s: %d\n%s", textOf("gemLv").c_str(), gem->level,
                                   GemRecords::current().describe(gem->colour, gem->level).c_str()),
                        kTextSize);
  text->setPosition(0.5f * W, 0.55f * H);
  text->setScale(fitScale(*text, 0.85f * W));
  panel->addChild(text, kTextZ);

  if (katanaId.empty()) return;
  auto socket = shared_.makeButton("img/icon/btBt.png");
  socket->setScale(layout::scaleForHeight(*socket, 0.2f * H));
  socket->setPosition(0.5f * W, 0.2f * H);
  socket->setTag(kTagSocket);
  socket->setName(gemId);
  panel->addChild(socket, kSocketZ);
  addButtonText(*socket, textOf("addGem"), kSocketTextSize).setTextColor(engine::kWhite);
}

PressResult GemDetailPanel::press(engine::Button& button) {
  // A copy, because building the katana's detail again can write to selectedKatana.
  const std::string katanaId = shared_.selectedKatana;
  // When the socketing fails, the gem's detail and the bag stay open.
  if (katanaId.empty() || !socket(katanaId, button.name())) return PressResult::Plain;
  if (engine::Layer* scene = shared_.scene.get()) {
    scene->removeChildByName(names::kGemDetail);
    scene->removeChildByName(names::kKatanaDetail);
  }
  if (engine::Layer* bag = bagContainer_.get()) bag->setVisible(false);
  if (shared_.showKatanaDetail) shared_.showKatanaDetail(katanaId);
  return PressResult::Plain;
}

bool GemDetailPanel::socket(const std::string& katanaId, const std::string& gemId) {
  // Both records and the colour are checked before the transaction starts, so a bad one leaves the
  // store untouched.
  if (!KatanaRecord::read(katanaId, kSocketOperation)) return false;
  const std::optional<GemRecord> gem = GemRecord::read(gemId, kSocketOperation);
  if (!gem) return false;
  // Valid colours run from 0 to colourCount - 1; colourCount itself is already refused.
  if (gem->colour < 0 || gem->colour >= GemRecords::colourCount) {
    logBadRecord(kLogTag, kSocketOperation, gemId, formatText("has colour %d", gem->colour));
    return false;
  }

  std::optional<KatanaRecord> katana;
  {
    SaveStore::Transaction writes(currentSaveStore());
    KatanaRecords& katanas = KatanaRecords::current();
    katana = katanas.socketGem(katanaId, gemId);
    if (!katana) return false;
    // From here on stackFreeGems leaves this gem out of the bag.
    appendToList(keys::socketedGems.name, gemId);
    // The bonuses go on top of the katana that socketGem returned, and rewrite() must come last to
    // save the sum of both steps.
    katana = GemRecords::current().bonuses(gemId, *katana);
    katanas.rewrite(*katana);
  }
  // Runs after the transaction's block has ended, with the same values that were written.
  if (shared_.refreshPlacedKatana) shared_.refreshPlacedKatana(*katana);
  return true;
}

}  // namespace dungeon

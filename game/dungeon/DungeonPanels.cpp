// The dungeon's panels and the one table of which tags each of them owns.
#include "game/dungeon/DungeonScene.h"
#include "game/dungeon/panels/CombinePanel.h"
#include "game/dungeon/panels/CraftPanel.h"
#include "game/dungeon/panels/DesktopPanel.h"
#include "game/dungeon/panels/GemBagPanel.h"
#include "game/dungeon/panels/GemDetailPanel.h"
#include "game/dungeon/panels/KatanaDetailPanel.h"
#include "game/dungeon/panels/LanguagePanel.h"
#include "game/dungeon/panels/LibraryPanel.h"
#include "game/dungeon/panels/NewGamePanel.h"
#include "game/dungeon/panels/OptionsPanel.h"
#include "game/dungeon/panels/PicturePanel.h"
#include "game/dungeon/panels/PositionPanel.h"
#include "game/dungeon/panels/QuestPanel.h"
#include "game/dungeon/panels/RatePanel.h"
#include "game/dungeon/panels/RoomUnlockPanel.h"
#include "game/dungeon/panels/SettingsPanel.h"
#include "game/dungeon/panels/ShelfPanel.h"
#include "game/dungeon/panels/ShopPanel.h"

void DungeonScene::buildPanels() {
  auto& newGame = addPanel<dungeon::NewGamePanel>(shared);
  generalTable.add(kTagRestart, newGame);
  generalTable.add(kTagNewGame, newGame);

  loginBonus = &addPanel<dungeon::LoginBonusPanel>(shared);
  modeChoice = &addPanel<dungeon::ModePanel>(shared);
  generalTable.add(kTagMode, *modeChoice);
  generalTable.add(kTagRoomLock, addPanel<dungeon::RoomUnlockPanel>(shared));
  result = &addPanel<dungeon::ResultPanel>(shared, resultLayer);
  forgedKatana = std::make_unique<dungeon::ForgedKatanaPanel>(shared, craftContainer);
  auto& craft = addPanel<dungeon::CraftPanel>(shared, craftContainer, *forgedKatana);
  menuTable.add(kMenuCraft, craft);
  generalTable.add(kTagMaterial, craft);
  generalTable.add(kTagForge, craft);
  helpPages = &addPanel<dungeon::HelpPages>(shared);
  generalTable.add(kTagHelp, *helpPages);
  generalTable.add(kTagHelpPage, *helpPages);

  auto& shop = addPanel<dungeon::ShopPanel>(shared, shopContainer);
  menuTable.add(kMenuShop, shop);
  for (int tag = kTagUpHp; tag <= kTagUpX2Mate; ++tag) generalTable.add(tag, shop);

  auto& settings = addPanel<dungeon::SettingsPanel>(shared, settingsContainer, showDamageText, showCoinText);
  menuTable.add(kMenuSettings, settings);
  for (int tag : {kTagMusic, kTagSound, kTagDamageText, kTagCoinText}) generalTable.add(tag, settings);
  auto& languagePanel = addPanel<dungeon::LanguagePanel>(shared, languageContainer);
  generalTable.add(kTagLanguages, languagePanel);
  generalTable.add(kTagLanguage, languagePanel);
  auto& desktop = addPanel<dungeon::DesktopPanel>(shared);
  generalTable.add(kTagDesktopPage, desktop);
  generalTable.add(kTagDesktopSetting, desktop);
  auto& choices = addPanel<dungeon::OptionsPanel>(shared);
  generalTable.add(kTagOptionsPage, choices);
  generalTable.add(kTagOption, choices);
  ratePanel = &addPanel<dungeon::RatePanel>(shared);
  generalTable.add(kTagRate, *ratePanel);

  menuTable.add(kMenuQuest, addPanel<dungeon::QuestPanel>(shared));

  auto& detail = addPanel<dungeon::KatanaDetailPanel>(shared);
  for (int tag : {kTagLevelUp, kTagDeleteKata, kTagKataGems, kTagReturnKata}) generalTable.add(tag, detail);
  shared.showKatanaDetail = [&detail](const std::string& id) { detail.show(id); };
  shared.placementOf = [this](const std::string& id) { return placementOf(id); };
  shared.returnKatana = [this](int index, const std::string& id) { return returnKatana(index, id); };
  auto& shelf = addPanel<dungeon::ShelfPanel>(shared, shelfContainer);
  menuTable.add(kMenuShelf, shelf);
  generalTable.add(kTagShelfKata, shelf);
  menuTable.add(kMenuLibrary, addPanel<dungeon::LibraryPanel>(shared, libraryContainer));
  generalTable.add(kTagLibraryKata, addPanel<dungeon::PicturePanel>(shared));
  generalTable.add(kTagDeploy, addPanel<dungeon::PositionPanel>(shared, *this));

  auto& gemDetail = addPanel<dungeon::GemDetailPanel>(shared, bagContainer);
  generalTable.add(kTagSocket, gemDetail);
  auto& bag = addPanel<dungeon::GemBagPanel>(shared, bagContainer, gemDetail);
  menuTable.add(kMenuBag, bag);
  generalTable.add(kTagGem, bag);
  shared.openGemBagToSocket = [&bag](const std::string& id) { bag.openToSocket(id); };
  shared.refreshPlacedKatana = [this](const KatanaRecord& katana) {
    for (dungeon::Placement& placement : placements) {
      if (placement.record.id == katana.id) {
        placement.record = katana;
        return;
      }
    }
  };
  auto& combine = addPanel<dungeon::CombinePanel>(shared, bagContainer);
  for (int tag : {kTagOpenCombine, kTagCombine, kTagCombineGem}) generalTable.add(tag, combine);
}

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
  auto& newGame = addPanel<dungeon::NewGamePanel>(shared_);
  generalTable_.add(kTagRestart, newGame);
  generalTable_.add(kTagNewGame, newGame);

  loginBonus_ = &addPanel<dungeon::LoginBonusPanel>(shared_);
  modeChoice_ = &addPanel<dungeon::ModePanel>(shared_);
  generalTable_.add(kTagMode, *modeChoice_);
  generalTable_.add(kTagRoomLock, addPanel<dungeon::RoomUnlockPanel>(shared_));
  result_ = &addPanel<dungeon::ResultPanel>(shared_, resultLayer_);
  forgedKatana_ = std::make_unique<dungeon::ForgedKatanaPanel>(shared_, craftContainer_);
  auto& craft = addPanel<dungeon::CraftPanel>(shared_, craftContainer_, *forgedKatana_);
  menuTable_.add(kMenuCraft, craft);
  generalTable_.add(kTagMaterial, craft);
  generalTable_.add(kTagForge, craft);
  helpPages_ = &addPanel<dungeon::HelpPages>(shared_);
  generalTable_.add(kTagHelp, *helpPages_);
  generalTable_.add(kTagHelpPage, *helpPages_);

  auto& shop = addPanel<dungeon::ShopPanel>(shared_, shopContainer_);
  menuTable_.add(kMenuShop, shop);
  for (int tag = kTagUpHp; tag <= kTagUpX2Mate; ++tag) generalTable_.add(tag, shop);

  auto& settings = addPanel<dungeon::SettingsPanel>(shared_, settingsContainer_, wave_.run().showDamageText,
                                                    wave_.run().showCoinText);
  menuTable_.add(kMenuSettings, settings);
  for (int tag : {kTagMusic, kTagSound, kTagDamageText, kTagCoinText}) generalTable_.add(tag, settings);
  auto& languagePanel = addPanel<dungeon::LanguagePanel>(shared_, languageContainer_);
  generalTable_.add(kTagLanguages, languagePanel);
  generalTable_.add(kTagLanguage, languagePanel);
  auto& desktop = addPanel<dungeon::DesktopPanel>(shared_);
  generalTable_.add(kTagDesktopPage, desktop);
  generalTable_.add(kTagDesktopSetting, desktop);
  auto& choices = addPanel<dungeon::OptionsPanel>(shared_);
  generalTable_.add(kTagOptionsPage, choices);
  generalTable_.add(kTagOption, choices);
  auto& rate = addPanel<dungeon::RatePanel>(shared_);
  generalTable_.add(kTagRate, rate);
  wave_.setPanels(*result_, rate);

  menuTable_.add(kMenuQuest, addPanel<dungeon::QuestPanel>(shared_));

  auto& detail = addPanel<dungeon::KatanaDetailPanel>(shared_);
  for (int tag : {kTagLevelUp, kTagSellKatana, kTagKatanaGems, kTagReturnKatana})
    generalTable_.add(tag, detail);
  shared_.showKatanaDetail = [&detail](const std::string& id) { detail.show(id); };
  shared_.placementOf = [this](const std::string& id) { return map_.placementOf(id); };
  shared_.returnKatana = [this](int index, const std::string& id) { return map_.returnKatana(index, id); };
  auto& shelf = addPanel<dungeon::ShelfPanel>(shared_, shelfContainer_);
  menuTable_.add(kMenuShelf, shelf);
  generalTable_.add(kTagShelfKatana, shelf);
  menuTable_.add(kMenuLibrary, addPanel<dungeon::LibraryPanel>(shared_, libraryContainer_));
  generalTable_.add(kTagLibraryKatana, addPanel<dungeon::PicturePanel>(shared_));
  generalTable_.add(kTagDeploy, addPanel<dungeon::PositionPanel>(shared_, map_));

  auto& gemDetail = addPanel<dungeon::GemDetailPanel>(shared_, bagContainer_);
  generalTable_.add(kTagSocket, gemDetail);
  auto& bag = addPanel<dungeon::GemBagPanel>(shared_, bagContainer_, gemDetail);
  menuTable_.add(kMenuBag, bag);
  generalTable_.add(kTagGem, bag);
  shared_.openGemBagToSocket = [&bag](const std::string& id) { bag.openToSocket(id); };
  shared_.refreshPlacedKatana = [this](const KatanaRecord& katana) { map_.refreshRecord(katana); };
  auto& combine = addPanel<dungeon::CombinePanel>(shared_, bagContainer_);
  for (int tag : {kTagOpenCombine, kTagCombine, kTagCombineGem}) generalTable_.add(tag, combine);
}

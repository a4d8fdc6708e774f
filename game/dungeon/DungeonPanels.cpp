// The dungeon's panels, the one table of which tags each of them owns, and the main menu's entries
// that open them.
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

// Creates the panels and enters each one under the tags it answers for: tags of buttons in
// generalTable_, tags of menu entries in menuTable_ through addMenuEntry(). The order matters
// where one panel is handed to another or to a callback, because the one handed over has to exist
// first.
void DungeonScene::buildPanels() {
  auto& newGame = addPanel<dungeon::NewGamePanel>(shared_);
  generalTable_.add(kTagRestart, newGame);
  generalTable_.add(kTagNewGame, newGame);

  // Kept as a member pointer besides being added, so the scene can reach this panel directly; it
  // gets no tag here.
  loginBonus_ = &addPanel<dungeon::LoginBonusPanel>(shared_);
  modeChoice_ = &addPanel<dungeon::ModePanel>(shared_);
  generalTable_.add(kTagMode, *modeChoice_);
  generalTable_.add(kTagRoomLock, addPanel<dungeon::RoomUnlockPanel>(shared_));
  result_ = &addPanel<dungeon::ResultPanel>(shared_, resultLayer_);
  // Made before the craft panel, which receives a reference to it. The scene owns it through this
  // pointer, so it must not be reset while the craft panel can still use it.
  forgedKatana_ = std::make_unique<dungeon::ForgedKatanaPanel>(shared_, craftContainer_);
  auto& craft = addPanel<dungeon::CraftPanel>(shared_, craftContainer_, *forgedKatana_);
  generalTable_.add(kTagMaterial, craft);
  generalTable_.add(kTagForge, craft);
  helpPages_ = &addPanel<dungeon::HelpPages>(shared_);
  generalTable_.add(kTagHelp, *helpPages_);
  generalTable_.add(kTagHelpPage, *helpPages_);

  auto& shop = addPanel<dungeon::ShopPanel>(shared_, shopContainer_);
  // Relies on the shop's tags being consecutive numbers from kTagUpHp to kTagUpX2Mate. A tag for
  // another panel given a value within that range would be entered for the shop too.
  for (int tag = kTagUpHp; tag <= kTagUpX2Mate; ++tag) generalTable_.add(tag, shop);

  auto& settings = addPanel<dungeon::SettingsPanel>(shared_, settingsContainer_, wave_.run().showDamageText,
                                                    wave_.run().showCoinText);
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
  // Needs result_ to be set, so it has to come after the result panel and the rating panel are
  // added.
  wave_.setPanels(*result_, rate);

  auto& quests = addPanel<dungeon::QuestPanel>(shared_);

  auto& detail = addPanel<dungeon::KatanaDetailPanel>(shared_);
  for (int tag : {kTagLevelUp, kTagSellKatana, kTagKatanaGems, kTagReturnKatana})
    generalTable_.add(tag, detail);
  // detail refers to the panel itself, not to a local copy, so the callback still works after this
  // function returns, for as long as the panel lives.
  shared_.showKatanaDetail = [&detail](const std::string& id) { detail.show(id); };
  shared_.placementOf = [this](const std::string& id) { return map_.placementOf(id); };
  // The index comes from placementOf and may have gone stale, so the map checks it against the id
  // and returns false on a mismatch.
  shared_.returnKatana = [this](int index, const std::string& id) { return map_.returnKatana(index, id); };
  shared_.panelGone = [this] { showCoinCounterUnlessCovered(); };
  auto& shelf = addPanel<dungeon::ShelfPanel>(shared_, shelfContainer_);
  generalTable_.add(kTagShelfKatana, shelf);
  auto& library = addPanel<dungeon::LibraryPanel>(shared_, libraryContainer_);
  generalTable_.add(kTagLibraryKatana, addPanel<dungeon::PicturePanel>(shared_));
  generalTable_.add(kTagDeploy, addPanel<dungeon::PositionPanel>(shared_, map_));

  auto& gemDetail = addPanel<dungeon::GemDetailPanel>(shared_, bagContainer_);
  generalTable_.add(kTagSocket, gemDetail);
  // Takes gemDetail by name, so the detail panel has to be added before the bag.
  auto& bag = addPanel<dungeon::GemBagPanel>(shared_, bagContainer_, gemDetail);
  generalTable_.add(kTagGem, bag);
  shared_.openGemBagToSocket = [&bag](const std::string& id) { bag.openToSocket(id); };
  // The map's placements hold copies of the records; without this callback a placed katana would
  // keep its old record after a rewrite.
  shared_.refreshPlacedKatana = [this](const KatanaRecord& katana) { map_.refreshRecord(katana); };
  auto& combine = addPanel<dungeon::CombinePanel>(shared_, bagContainer_);
  for (int tag : {kTagOpenCombine, kTagCombine, kTagCombineGem}) generalTable_.add(tag, combine);

  // The main menu, row by row, in the order it shows.
  addMenuEntry(0, {"img/icon/btmine.png", kMenuMine, "tipMine"});
  // The form with a panel also enters the tag in menuTable_. The mine and effect entries use the
  // shorter form, so they show in the menu but no panel is entered for them here.
  addMenuEntry(0, {"img/icon/btSmith.png", kMenuCraft, "tipCraft"}, craft);
  addMenuEntry(0, {"img/icon/btKata.png", kMenuShelf, "tipShelf"}, shelf);
  addMenuEntry(0, {"img/icon/btUpdate.png", kMenuShop, "tipShop"}, shop);
  addMenuEntry(0, {"img/icon/btBag.png", kMenuBag, "tipBag"}, bag);
  addMenuEntry(0, {"img/icon/btQuest.png", kMenuQuest, "tipQuest"}, quests);
  addMenuEntry(1, {"img/icon/btLibary.png", kMenuLibrary, "tipLibrary"}, library);
  addMenuEntry(1, {"img/icon/btSetting.png", kMenuSettings, "tipSettings"}, settings);
  addMenuEntry(1, {"img/icon/btEffect.png", kMenuEffect, "tipEffect"});
}

// Enters the tag first, then leaves adding the entry to the overload without a panel, so both
// kinds of entry reach the row the same way.
void DungeonScene::addMenuEntry(int row, MenuEntry entry, dungeon::Panel& panel) {
  menuTable_.add(entry.tag, panel);
  addMenuEntry(row, entry);
}

// row indexes menuRows_ unchecked and has to be an existing row; buildPanels() uses 0 and 1.
// Entries keep the order of the calls.
void DungeonScene::addMenuEntry(int row, MenuEntry entry) {
  menuRows_[row].push_back(entry);
}

/*
 * Builds the dungeon hub and ties its input, map, panels and wave together. createScene wraps a
 * new layer in a scene and passes contacts to it; init fills the shared sizes and callbacks, puts
 * the map layer in place and then calls buildScene, whose steps lean on earlier ones: the day
 * before what reads it, the layers before the menu, the menu before the first-loop guide. The wave
 * answers through two callbacks, one swapping the menu for the in-wave layer, the other renewing
 * the day label.
 */
#include "game/dungeon/DungeonScene.h"

#include "engine/core/action.h"
#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "engine/gfx/sprite.h"
#include "game/dungeon/MenuNotices.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/rules/DungeonDays.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/DailyEffects.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/NewGameReset.h"
#include "game/services/Screens.h"
#include "game/services/Sound.h"
#include "game/services/TextFrames.h"
#include "game/services/Tooltips.h"
#include "game/text/Languages.h"

namespace {

// These values rank siblings only. The map and the start button are children of the scene, the day
// label and the in-wave layer of the map layer, and the menu buttons of the menu container, so
// kDayZ and kMenuButtonZ can both be 2.
constexpr int kMapZ = 5;
constexpr int kDayZ = 2;
constexpr int kInWaveZ = 23;
constexpr int kMenuButtonZ = 2;
constexpr int kStartButtonZ = 10;

constexpr float kMenuButtonHeight = 0.1058f;  // of H; the start button's width is this of W
constexpr float kMenuGap = 5;
constexpr double kSceneSlideSeconds = 0.5;
constexpr int kNoticeSize = 35;
constexpr int kPausedZ = 999;
// The notice shown while a wave is paused.

std::string dayText(int day) {
  return formatText("%s: %d", Languages::current().textForKey("day").c_str(), day);
}

}  // namespace

std::shared_ptr<engine::Scene> DungeonScene::createScene() {
  auto scene = engine::make<engine::Scene>("dungeon", true);
  auto layer = create();
  scene->addChild(layer);
  engine::Handle<DungeonScene> dungeon(layer);
  // The listener checks its handle at each contact; with no layer behind it, the contact is
  // answered with true.
  scene->setContactListener([dungeon](const engine::Contact& contact) {
    DungeonScene* d = dungeon.get();
    return d ? d->onContactBegin(contact) : true;
  });
  return scene;
}

std::shared_ptr<DungeonScene> DungeonScene::create() {
  auto layer = engine::make<DungeonScene>();
  // init hands out shared pointers to the layer through self(), so it runs once make has put the
  // layer under one.
  layer->init();
  return layer;
}

bool DungeonScene::init() {
  W = contentSize().width;
  H = contentSize().height;
  shared_.W = W;
  shared_.H = H;
  shared_.scene = engine::Handle<engine::Layer>(std::static_pointer_cast<engine::Layer>(self()));
  const engine::Handle<DungeonScene> dungeon(std::static_pointer_cast<DungeonScene>(self()));
  shared_.reportToScene = [dungeon](engine::Button& b, engine::TouchPhase phase) {
    if (DungeonScene* d = dungeon.get()) d->buttonPressed(b, phase);
  };
  shared_.rebuild = [dungeon](double seconds) {
    if (DungeonScene* d = dungeon.get()) d->rebuild(seconds);
  };
  dungeon::WaveRun& run = wave_.run();
  run.layer = this;
  // These callbacks may capture this because the run that holds them is a member of the layer.
  // Each handle is tested since it is filled only later, in buildScene. The start button needs its
  // own line: it is a child of the scene, not of the menu container.
  run.showWaveControls = [this](bool waveOn) {
    if (startButton_) startButton_->setVisible(!waveOn);
    if (menuContainer_) menuContainer_->setVisible(!waveOn);
    if (inWaveLayer_) inWaveLayer_->setVisible(waveOn);
  };
  run.showDay = [this](int day) {
    if (!dayLabel_) return;
    dayLabel_->setText(dayText(day));
    dayLabel_->setScale(fitScale(*dayLabel_.get(), 0.2f * W));
  };
  // The back key goes back one step; P and Space pause a wave, and so does a gamepad's Start.
  setKeyListener([this](engine::Key) { pressBack(); });
  setKeyboardListener([this](const engine::KeyEvent& key) { pressKey(key); });
  // Press and release are both passed on as "p" and claimed; pressKey drops the release. Other pad
  // events return false, unclaimed.
  setPadListener([this](const engine::PadEvent& pad) {
    if (pad.kind != engine::PadEvent::Kind::Button || pad.name != "start") return false;
    pressKey(engine::KeyEvent{"p", pad.pressed});
    return true;
  });

  auto map = engine::make<engine::Layer>();
  map->setAnchor(0, 0);
  addChild(map, kMapZ);
  // Must come before buildScene, which hangs the day label and several containers on
  // map_.mapLayer().
  map_.setMapLayer(map);

  auto background = engine::make<engine::Sprite>("img/bg/bg1.jpg");
  background->setAnchor(0, 0);
  background->setPosition(0, 0);
  layout::stretchTo(*background, W, H);
  map->addChild(background, 0);

  // The layer claims every touch that no button above it takes, and does nothing with it.
  setTouchListener({[](const engine::Touch&) { return true; }, [](const engine::Touch&) {},
                    [](const engine::Touch&) {}, nullptr});
  buildScene();
  return true;
}

void DungeonScene::rebuild(double fadeSeconds) {
  // The new scene has its own run, panels and handles, so whatever must survive a rebuild has to
  // be in the save beforehand.
  engine::Context::current().stage->replaceScene(createScene(),
                                                 {engine::TransitionKind::FadeDown, fadeSeconds});
}

void DungeonScene::buildScene() {
  coinCounter_.build(*this);
  // Also loads the saved day into the run, which the room count and the mode choice below depend
  // on.
  buildDayLabel();

  const int day = wave_.run().day;
  const int unlocked = load(keys::extraRooms);
  const int caughtUp = days::caughtUpRoomCount(day, unlocked);
  if (caughtUp != unlocked) save(keys::extraRooms, caughtUp);

  map_.addLockButtons();
  buildLayers();
  buildPanels();
  applyTodaysEffect();
  playMusic();

  // Marked as shown as soon as it opens, so leaving halfway does not bring it back on the next
  // build.
  if (load(keys::helpShown) == 0) {
    helpPages_->open();
    save(keys::helpShown, 1);
  }

  wave_.run().showDamageText = load(keys::showDamageText);
  wave_.run().showCoinText = load(keys::showCoinText);

  buildMenu();
  // Searches the node tree for the button to pulse, so the menu must already be built.
  firstLoop_.update(*this);
  map_.loadGeometry();
  map_.addCheckpoints();
  buildInWaveLayer();
  map_.placeSavedKatanas();
  map_.addCoreAndZoomButtons();
  loginBonus_->offerIfDue();
  modeChoice_->openIfUnchosen(day);
  frames::fitLabelsToFrames(*this);
}

void DungeonScene::buildDayLabel() {
  wave_.run().day = load(keys::day);
  auto day = engine::make<engine::Label>(dayText(wave_.run().day), Languages::current().fontPath(), 18);
  day->setAnchor(1, 0.5f);
  // The anchor is the right edge, so a longer number grows leftwards: at W = 400 the text ends at
  // x = 300 and is fitted to a width of 80.
  day->setPosition(0.75f * W, 0.85f * H);
  day->setTextColor(engine::kWhite);
  map_.mapLayer()->addChild(day, kDayZ);
  day->setScale(fitScale(*day, 0.2f * W));
  dayLabel_ = day;
}

void DungeonScene::buildInWaveLayer() {
  auto inWave = engine::make<engine::Layer>();
  inWave->setName(dungeon::names::kInWave);
  inWave->setVisible(false);
  map_.mapLayer()->addChild(inWave, kInWaveZ);
  // Made directly and not through shared_.makeButton, so it carries no press handler: a touch it
  // takes does nothing.
  auto blocker = engine::make<engine::Button>("img/bg/bg00.png");
  layout::stretchTo(*blocker, W, H);
  blocker->setAnchor(0, 0);
  blocker->setPosition(0, 0);
  inWave->addChild(blocker, kInWaveZ);
  inWaveLayer_ = inWave;
}

void DungeonScene::buildLayers() {
  engine::Handle<engine::Layer> creepLayer;
  struct Container {
    engine::Handle<engine::Layer>* member;
    bool onMap;
    int z;
    const char* name;
    bool visible;
  };
  // A layer's z counts only beside its siblings: the creep layer's 999 lies inside the map layer,
  // itself at kMapZ, and so stays under the shop's 99 on the scene.
  const Container containers[] = {
      {&menuContainer_, true, 20, dungeon::names::kUnbuilt, true},
      {&languageContainer_, false, 2220, dungeon::names::kUnbuilt, true},
      {&spareContainer_, false, 99, dungeon::names::kUnbuilt, true},
      {&creepLayer, true, 999, dungeon::names::kUnbuilt, true},
      {&shelfContainer_, false, 99, dungeon::names::kUnbuilt, true},
      {&craftContainer_, false, 99, dungeon::names::kUnbuilt, true},
      {&bagContainer_, false, 111, dungeon::names::kUnbuilt, true},
      {&settingsContainer_, false, 999, dungeon::names::kUnbuilt, true},
      {&shopContainer_, false, 99, dungeon::names::kShop, false},
      {&resultLayer_, false, 999, dungeon::names::kResult, false},
      {&libraryContainer_, false, 999, dungeon::names::kUnbuilt, false},
  };
  for (const Container& c : containers) {
    auto container = engine::make<engine::Layer>();
    container->setName(c.name);
    container->setVisible(c.visible);
    if (c.onMap) {
      map_.mapLayer()->addChild(container, c.z);
    } else {
      addChild(container, c.z);
    }
    *c.member = container;
  }
  // The creep layer has no field here; the loop filled the local handle, and the map receives it.
  map_.setCreepLayer(creepLayer);
}

void DungeonScene::buildMenu() {
  // Lays a row out from the left by top-left corners. Scaling comes before shownWidth, as the step
  // to the next button uses the width on screen: widths of 40 give x = 5.8, 50.8 and 95.8.
  auto addRow = [this](const std::vector<MenuEntry>& row, float y) {
    float x = 5.8f;
    for (const MenuEntry& entry : row) {
      auto button = shared_.makeButton(entry.picture);
      button->setScale(layout::scaleForHeight(*button, kMenuButtonHeight * H));
      button->setAnchor(0, 1);
      button->setPosition(x, y);
      // The name and tag together are what the first-loop guide searches for, so both must be set.
      button->setTag(entry.tag);
      button->setName(dungeon::names::kMenuButton);
      menuContainer_->addChild(button, kMenuButtonZ);
      tooltips::attach(*this, *button, entry.tip);
      x += layout::shownWidth(*button) + kMenuGap;
    }
  };
  addRow(menuRows_[0], H - 3.5f);

  auto tower = shared_.makeButton("img/icon/btDungeon.png");
  tower->setScale(layout::scaleForHeight(*tower, kMenuButtonHeight * H));
  tower->setAnchor(1, 1);
  tower->setPosition(W - 5, H - 5);
  tower->setTag(kMenuTower);
  tower->setName(dungeon::names::kMenuButton);
  menuContainer_->addChild(tower, kMenuButtonZ);
  tooltips::attach(*this, *tower, "tipTower");

  // At H = 1000 the top row reaches from 996.5 down to 890.7, and this one starts at 858, leaving
  // a gap of 32.7.
  addRow(menuRows_[1], 0.858f * H);

  auto start = shared_.makeButton("img/icon/btStart.png");
  start->setScale(layout::scaleForWidth(*start, kMenuButtonHeight * W));
  start->setAnchor(1, 0.5f);
  start->setPosition(W - 3.5f, 0.8f * H);
  start->setTag(kMenuStart);
  start->setName(dungeon::names::kMenuButton);
  addChild(start, kStartButtonZ);
  tooltips::attach(*this, *start, "tipStart");
  startButton_ = start;
}

void DungeonScene::openMine() {
  goTo(Screen::Mine, {engine::TransitionKind::SlideInLeft, kSceneSlideSeconds});
}

void DungeonScene::openTower() {
  // The tower opens only with at least one katana owned; otherwise a notice appears and the scene
  // stays.
  if (!load(keys::ownedKatanas).empty()) {
    goTo(Screen::Tower, {engine::TransitionKind::SlideInRight, kSceneSlideSeconds});
    return;
  }
  dungeon::showMenuNotice(*this, "sMKata", "img/help/h12.png");
}

void DungeonScene::pressKey(const engine::KeyEvent& key) {
  if (!key.pressed || (key.name != "p" && key.name != "space")) return;
  engine::Stage& stage = *engine::Context::current().stage;
  // A pause can start only during a wave, but a paused stage gets through whatever the run says,
  // so the same key can lift it.
  if (!wave_.run().running && !stage.isPaused()) return;
  // Read before setPaused changes the answer, because the label below is added or removed by it.
  bool pausing = !stage.isPaused();
  // The stage holds the whole scene, so creeps, swings and timers all wait together.
  stage.setPaused(pausing);
  if (!pausing) {
    removeChildByName(dungeon::names::kPaused);
    return;
  }
  auto label = makeLabel(Languages::current().textForKey("pause"), kNoticeSize);
  label->setPosition(0.5f * W, 0.5f * H);
  addChild(label, kPausedZ, dungeon::names::kPaused);
}

#include "game/dungeon/DungeonScene.h"

#include "engine/core/action.h"
#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "engine/gfx/sprite.h"
#include "game/rules/CreepRecords.h"
#include "game/rules/DungeonDays.h"
#include "game/rules/GemRecords.h"
#include "game/rules/KatanaRecords.h"
#include "game/rules/KatanaSwings.h"
#include "game/rules/Quests.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/services/DailyEffects.h"
#include "game/services/FloatingText.h"
#include "game/services/FramedPlate.h"
#include "game/services/Layout.h"
#include "game/services/NewGameReset.h"
#include "game/services/Screens.h"
#include "game/services/Sound.h"
#include "game/services/TextFrames.h"
#include "game/services/Tooltips.h"
#include "game/text/Languages.h"

namespace {

constexpr int kMapZ = 5;
constexpr int kDayZ = 2;
constexpr int kInWaveZ = 23;
constexpr int kMenuButtonZ = 2;
constexpr int kStartButtonZ = 10;
constexpr int kMenuNoticeZ = 33;
constexpr int kEffectNoticeZ = 999;
constexpr const char* kUnusedContainer = "111";
constexpr const char* kMenuName = "MMM";

constexpr float kMenuButtonHeight = 0.1058f;  // of H; the start button's width is this of W
constexpr float kMenuGap = 5;
constexpr double kNoticeHoldSeconds = 1.0;
constexpr double kNoticeFadeSeconds = 0.5;
// The day's effect is read, not glanced at: it stays this long, or until tapped.
constexpr double kEffectHoldSeconds = 4.0;
constexpr const char* kEffectNoticeName = "laEffect";
constexpr const char* kClearPicture = "img/bg/bg00.png";  // a button drawn as nothing
constexpr double kSceneSlideSeconds = 0.5;
constexpr double kZoomSeconds = 0.13;
constexpr const char* kZoomInName = "131";
constexpr const char* kZoomOutName = "5555";

engine::ActionPtr holdThenFade(double holdSeconds = kNoticeHoldSeconds) {
  return engine::sequence(
      {engine::delay(holdSeconds), engine::fadeOut(kNoticeFadeSeconds), engine::removeSelf()});
}

}  // namespace

std::shared_ptr<engine::Scene> DungeonScene::createScene() {
  auto scene = engine::make<engine::Scene>("dungeon", true);
  auto layer = create();
  scene->addChild(layer);
  engine::Handle<DungeonScene> dungeon(layer);
  scene->setContactListener([dungeon](const engine::Contact& contact) {
    DungeonScene* d = dungeon.get();
    return d ? d->onContactBegin(contact) : true;
  });
  return scene;
}

std::shared_ptr<DungeonScene> DungeonScene::create() {
  auto layer = engine::make<DungeonScene>();
  layer->init();
  return layer;
}

bool DungeonScene::init() {
  W = contentSize().width;
  H = contentSize().height;
  store = &currentSaveStore();
  katanaSwings = &KatanaSwings::current();
  katanaRecords = &KatanaRecords::current();
  quests = &Quests::current();
  gemRecords = &GemRecords::current();
  creepRecords = &CreepRecords::current();
  languages = &Languages::current();
  shared.W = W;
  shared.H = H;
  shared.scene = engine::Handle<engine::Layer>(std::static_pointer_cast<engine::Layer>(self()));
  shared.reportToScene = [dungeon =
                              engine::Handle<DungeonScene>(std::static_pointer_cast<DungeonScene>(self()))](
                             engine::Button& b, engine::TouchPhase phase) {
    if (DungeonScene* d = dungeon.get()) d->buttonPressed(b, phase);
  };
  shared.rebuild = [dungeon = engine::Handle<DungeonScene>(std::static_pointer_cast<DungeonScene>(self()))](
                       double seconds) {
    if (DungeonScene* d = dungeon.get()) d->rebuild(seconds);
  };
  // The back key goes back one step; P and Space pause a wave, and so does a gamepad's Start.
  setKeyListener([this](engine::Key) { pressBack(); });
  setKeyboardListener([this](const engine::KeyEvent& key) { pressKey(key); });
  setPadListener([this](const engine::PadEvent& pad) {
    if (pad.kind != engine::PadEvent::Kind::Button || pad.name != "start") return false;
    pressKey(engine::KeyEvent{"p", pad.pressed});
    return true;
  });

  auto map = engine::make<engine::Layer>();
  map->setAnchor(0, 0);
  addChild(map, kMapZ);
  mapLayer = map;

  auto background = engine::make<engine::Sprite>("img/bg/bg1.jpg");
  background->setAnchor(0, 0);
  background->setPosition(0, 0);
  layout::stretchTo(*background, W, H);
  map->addChild(background, 0);

  setTouchListener({[this](const engine::Touch& t) { return onTouchBegan(t); },
                    [this](const engine::Touch& t) { onTouchMoved(t); },
                    [this](const engine::Touch& t) { onTouchEnded(t); }, nullptr});
  buildScene();
  return true;
}

bool DungeonScene::onTouchBegan(const engine::Touch&) {
  return true;
}
void DungeonScene::onTouchMoved(const engine::Touch&) {}
void DungeonScene::onTouchEnded(const engine::Touch&) {}

void DungeonScene::rebuild(double fadeSeconds) {
  engine::Context::current().stage->replaceScene(createScene(),
                                                 {engine::TransitionKind::FadeDown, fadeSeconds});
}

void DungeonScene::buildScene() {
  buildCoinCounter();

  dayNumber = load(keys::day);
  auto day = engine::make<engine::Label>(
      formatText("%s: %d", languages->textForKey("day").c_str(), dayNumber), languages->fontPath(), 18);
  day->setAnchor(1, 0.5f);
  day->setPosition(0.75f * W, 0.85f * H);
  day->setTextColor(engine::kWhite);
  mapLayer->addChild(day, kDayZ);
  day->setScale(fitScale(*day, 0.2f * W));
  dayLabel = day;

  const int unlocked = load(keys::extraRooms);
  const int caughtUp = days::caughtUpRoomCount(dayNumber, unlocked);
  if (caughtUp != unlocked) save(keys::extraRooms, caughtUp);

  createLockButtons();
  buildLayers();
  buildPanels();
  applyTodaysEffect();
  playMusic();

  if (load(keys::helpShown) == 0) {
    helpPages->open();
    save(keys::helpShown, 1);
  }

  showDamageText = load(keys::showDamageText);
  showCoinText = load(keys::showCoinText);

  buildMenu();
  firstLoop.update(*this);
  computeRoomGeometry();
  buildCheckpoints();

  auto inWave = engine::make<engine::Layer>();
  inWave->setName("laInGame");
  inWave->setVisible(false);
  mapLayer->addChild(inWave, kInWaveZ);
  auto blocker = engine::make<engine::Button>("img/bg/bg00.png");
  layout::stretchTo(*blocker, W, H);
  blocker->setAnchor(0, 0);
  blocker->setPosition(0, 0);
  inWave->addChild(blocker, kInWaveZ);
  inWaveLayer = inWave;

  placeSavedKatanas();
  createCoreAndZoomButtons();
  loginBonus->offerIfDue();
  modeChoice->openIfUnchosen(dayNumber);
  frames::fitLabelsToFrames(*this);
}

void DungeonScene::buildLayers() {
  struct Container {
    engine::Handle<engine::Layer>* member;
    bool onMap;
    int z;
    const char* name;
    bool visible;
  };
  const Container containers[] = {
      {&menuContainer, true, 20, kUnusedContainer, true},
      {&languageContainer, false, 2220, kUnusedContainer, true},
      {&spareContainer, false, 99, kUnusedContainer, true},
      {&creepLayer, true, 999, kUnusedContainer, true},
      {&shelfContainer, false, 99, kUnusedContainer, true},
      {&craftContainer, false, 99, kUnusedContainer, true},
      {&bagContainer, false, 111, kUnusedContainer, true},
      {&settingsContainer, false, 999, kUnusedContainer, true},
      {&shopContainer, false, 99, "laUpdate", false},
      {&resultLayer, false, 999, "laEnd", false},
      {&libraryContainer, false, 999, kUnusedContainer, false},
  };
  for (const Container& c : containers) {
    auto container = engine::make<engine::Layer>();
    container->setName(c.name);
    container->setVisible(c.visible);
    if (c.onMap) {
      mapLayer->addChild(container, c.z);
    } else {
      addChild(container, c.z);
    }
    *c.member = container;
  }
}

void DungeonScene::buildMenu() {
  struct MenuEntry {
    const char* picture;
    int tag;
    const char* tip;
  };
  const MenuEntry topRow[] = {
      {"img/icon/btmine.png", kMenuMine, "tipMine"},   {"img/icon/btSmith.png", kMenuCraft, "tipCraft"},
      {"img/icon/btKata.png", kMenuShelf, "tipShelf"}, {"img/icon/btUpdate.png", kMenuShop, "tipShop"},
      {"img/icon/btBag.png", kMenuBag, "tipBag"},      {"img/icon/btQuest.png", kMenuQuest, "tipQuest"}};
  const MenuEntry secondRow[] = {{"img/icon/btLibary.png", kMenuLibrary, "tipLibrary"},
                                 {"img/icon/btSetting.png", kMenuSettings, "tipSettings"},
                                 {"img/icon/btEffect.png", kMenuEffect, "tipEffect"}};

  auto addRow = [this](const auto& row, float y) {
    float x = 5.8f;
    for (const MenuEntry& entry : row) {
      auto button = shared.makeButton(entry.picture);
      button->setScale(layout::scaleForHeight(*button, kMenuButtonHeight * H));
      button->setAnchor(0, 1);
      button->setPosition(x, y);
      button->setTag(entry.tag);
      button->setName(kMenuName);
      menuContainer->addChild(button, kMenuButtonZ);
      tooltips::attach(*this, *button, entry.tip);
      x += layout::shownWidth(*button) + kMenuGap;
    }
  };
  addRow(topRow, H - 3.5f);

  auto tower = shared.makeButton("img/icon/btDungeon.png");
  tower->setScale(layout::scaleForHeight(*tower, kMenuButtonHeight * H));
  tower->setAnchor(1, 1);
  tower->setPosition(W - 5, H - 5);
  tower->setTag(kMenuTower);
  tower->setName(kMenuName);
  menuContainer->addChild(tower, kMenuButtonZ);
  tooltips::attach(*this, *tower, "tipTower");

  addRow(secondRow, 0.858f * H);

  auto start = shared.makeButton("img/icon/btStart.png");
  start->setScale(layout::scaleForWidth(*start, kMenuButtonHeight * W));
  start->setAnchor(1, 0.5f);
  start->setPosition(W - 3.5f, 0.8f * H);
  start->setTag(kMenuStart);
  start->setName(kMenuName);
  addChild(start, kStartButtonZ);
  tooltips::attach(*this, *start, "tipStart");
  startButton = start;
}

void DungeonScene::openMine() {
  goTo(Screen::Mine, {engine::TransitionKind::SlideInLeft, kSceneSlideSeconds});
}

void DungeonScene::openTower() {
  if (!load(keys::ownedKatanas).empty()) {
    goTo(Screen::Tower, {engine::TransitionKind::SlideInRight, kSceneSlideSeconds});
    return;
  }
  showMenuNotice("sMKata", "img/help/h12.png");
}

void DungeonScene::showMenuNotice(const std::string& textKey, const std::string& picture) {
  auto help = engine::make<engine::Sprite>(picture);
  help->setScale(layout::scaleForWidth(*help, 0.8f * W));
  help->setAnchor(0.5f, 0.5f);
  help->setPosition(0.5f * W, 0.35f * H);
  addChild(help, kMenuNoticeZ);
  help->runAction(holdThenFade());

  // Added after the picture, so that the picture never hides the words.
  auto label = engine::make<engine::Label>(languages->textForKey(textKey), languages->fontPath(), 25);
  label->setAnchor(0.5f, 0.5f);
  label->setPosition(W / 2, H / 2);
  label->setTextColor(engine::kWhite);
  label->setScale(fitScale(*label, 0.9f * W));
  addChild(label, kMenuNoticeZ);
  label->runAction(holdThenFade());
}

void DungeonScene::showTodaysEffect() {
  removeChildByName(kEffectNoticeName);
  auto notice = engine::make<engine::Node>();
  notice->setName(kEffectNoticeName);
  addChild(notice, kEffectNoticeZ);
  auto label = makeLabel(todaysEffectText(), 35);
  label->setScale(fitScale(*label, 0.85f * W));
  label->setPosition(0.5f * W, 0.65f * H);
  const engine::Sprite& plate = addPlateBehind(*notice, *label, 0);
  notice->addChild(label, 1);
  // A tap on the plate puts the notice away before its time.
  auto dismiss = engine::make<engine::Button>(kClearPicture);
  dismiss->setName(kEffectNoticeName);
  layout::stretchTo(*dismiss, layout::shownWidth(plate), layout::shownHeight(plate));
  dismiss->setAnchor(plate.anchor().x, plate.anchor().y);
  dismiss->setPosition(plate.position());
  engine::Handle<engine::Node> shown(notice);
  dismiss->setHandler([shown](engine::Button&, engine::TouchPhase phase) {
    if (engine::Node* n = shown.get(); n && phase == engine::TouchPhase::Ended) n->removeFromParent();
  });
  notice->addChild(dismiss, 2);
  notice->runAction(holdThenFade(kEffectHoldSeconds));
}

void DungeonScene::zoomMap(engine::Button& sender) {
  if (mapLayer->actionCount() > 0) return;
  if (sender.name() == kZoomInName) {
    const float sw = layout::shownWidth(sender), sh = layout::shownHeight(sender);
    const engine::Vec2 at = sender.position();
    const float k = W / sw;
    mapLayer->runAction(engine::scaleTo(kZoomSeconds, k, engine::Easing::InOut));
    mapLayer->runAction(engine::moveTo(
        kZoomSeconds, {k * (0.5f * sw - at.x - 1.3f), k * (0.5f * sh - at.y - 3.5f)}, engine::Easing::InOut));
    sender.setName(kZoomOutName);
  } else {
    mapLayer->runAction(engine::scaleTo(kZoomSeconds, 1, engine::Easing::InOut));
    mapLayer->runAction(engine::moveTo(kZoomSeconds, {0, 0}, engine::Easing::InOut));
    sender.setName(kZoomInName);
  }
}

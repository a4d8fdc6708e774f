/*
 * Builds the tower's layer and passes the player's input to the parts that play it. One TowerRun,
 * owned by the scene and handed to the parts by reference, carries the state they share; init
 * fills in its size, layer and button maker before buildScene, which already uses them. Buttons
 * are told apart by tag, and contacts go to combat, which can ask for the end panel. A run begins
 * once startRun has put the chosen katana on the battle layer.
 */
#include "game/tower/TowerScene.h"

#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "engine/gfx/sprite.h"
#include "engine/physics/body.h"
#include "game/rules/KatanaRecords.h"
#include "game/save/RecordFields.h"
#include "game/save/Saturating.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"
#include "game/services/TextFrames.h"
#include "game/text/Languages.h"
#include "game/tower/AttackPatterns.h"
#include "game/tower/KatanaGlow.h"
#include "game/tower/TowerEnemy.h"

using namespace tower;

namespace {

constexpr const char* kBackgroundPicture = "img/bg/bg3.jpg";
constexpr const char* kBackArrowPicture = "img/icon/btArrB.png";
constexpr const char* kCoinPicture = "img/icon/coin.png";
constexpr const char* kHelpButtonPicture = "img/icon/bthow.png";
constexpr const char* kHelpPagePicture = "img/help/h5.jpg";

constexpr float kBackArrowHeight = 0.12f;  // of H
constexpr float kBackArrowInset = 5;
constexpr int kBackArrowZ = 10;
constexpr int kStatusSize = 23, kStatusZ = 5;
constexpr float kStatusInset = 3;
constexpr float kStatusWidth = 0.3f;  // of W
constexpr int kCoinSize = 20, kCoinZ = 9999;
constexpr float kCoinX = 0.8f;         // of W
constexpr float kCoinHeight = 0.058f;  // of H
constexpr int kLevelSize = 20;
constexpr float kLevelRight = 0.95f;               // of W
constexpr float kHelpButtonWidth = 0.1f;           // of W
constexpr engine::Vec2 kHelpCorner{0.2f, 0.985f};  // of W and H, its top-left corner
constexpr int kHelpButtonZ = 5, kHelpZ = 999;
constexpr int kBattleZ = 5;

constexpr float kKatanaWidth = 0.23f;               // of W
constexpr engine::Vec2 kKatanaAnchor{0.85f, 0.5f};  // near the hilt
constexpr engine::Vec2 kKatanaStart{0.25f, 0.5f};   // of W and H
constexpr int kKatanaZ = 55;
constexpr engine::Size kKatanaBody{0.95f, 0.58f};  // of its picture

constexpr double kLeaveSeconds = 1.0;
constexpr const char* kAttackKey = "space";

std::string text(const char* key) {
  return Languages::current().textForKey(key);
}

}  // namespace

// combat_ is declared after run_ and bosses_, so both are built by the time it receives them. Its
// callback goes through the scene's openEndPanel, which also drops the charge and the field
// notices.
TowerScene::TowerScene() : combat_(run_, bosses_, [this] { openEndPanel(); }) {}

std::shared_ptr<engine::Scene> TowerScene::createScene() {
  auto scene = engine::make<engine::Scene>("tower", true);
  auto layer = create();
  scene->addChild(layer);
  engine::Handle<TowerScene> towerLayer(layer);
  // The scene owns the layer, so the listener keeps only a handle to it; once the layer is gone, a
  // contact is answered with true and goes no further.
  scene->setContactListener([towerLayer](const engine::Contact& contact) {
    TowerScene* t = towerLayer.get();
    return t ? t->onContactBegin(contact) : true;
  });
  return scene;
}

std::shared_ptr<TowerScene> TowerScene::create() {
  auto layer = engine::make<TowerScene>();
  layer->init();
  return layer;
}

bool TowerScene::init() {
  run_.W = contentSize().width;
  run_.H = contentSize().height;
  run_.layer = this;
  // A button from this maker does nothing in buttonPressed until its tag is set to one the switch
  // there knows.
  run_.makeButton = [this](const std::string& picture) {
    auto button = engine::make<engine::Button>(picture);
    button->setHandler([this](engine::Button& b, engine::TouchPhase p) { buttonPressed(b, p); });
    return button;
  };
  // The level is brought within range for play without writing to the store: a stored 0 is played
  // as 1.
  run_.level = usableLevel(load(keys::towerLevel));
  setKeyListener([this](engine::Key key) { onKeyReleased(key); });
  setKeyboardListener([this](const engine::KeyEvent& key) { onKeyboard(key); });
  setPadListener([this](const engine::PadEvent& pad) { return onPad(pad); });
  setTouchListener({[this](const engine::Touch& t) {
                      movement_.touchBegan(t);
                      return true;
                    },
                    [this](const engine::Touch& t) { movement_.touchMoved(t); },
                    [this](const engine::Touch&) { movement_.touchEnded(); },
                    [this](const engine::Touch&) { movement_.touchEnded(); }});
  buildScene();
  frames::fitLabelsToFrames(*this);
  return true;
}

void TowerScene::buildScene() {
  const float W = run_.W, H = run_.H;
  auto background = engine::make<engine::Sprite>(kBackgroundPicture);
  background->setAnchor(0, 0);
  background->setPosition(0, 0);
  layout::stretchTo(*background, W, H);
  addChild(background, 0);

  auto back = run_.makeButton(kBackArrowPicture);
  back->setScale(layout::scaleForHeight(*back, kBackArrowHeight * H));
  back->setAnchor(0, 1);
  back->setPosition(kBackArrowInset, H - kBackArrowInset);
  back->setTag(kBackArrow);
  addChild(back, kBackArrowZ);

  buildLabels();
  controls_.buildHitButton(*this);
  movement_.buildIndicator(*this);

  auto help = run_.makeButton(kHelpButtonPicture);
  help->setScale(layout::scaleForWidth(*help, kHelpButtonWidth * W));
  help->setAnchor(0, 1);
  help->setPosition(kHelpCorner.x * W, kHelpCorner.y * H);
  help->setTag(kHelp);
  addChild(help, kHelpButtonZ);
  run_.helpButton = help;

  choice_.build(*this);
  endPanel_.build(*this);
  // holdEnemies looks for bosses and fireballs among this layer's direct children, so an enemy
  // that is to stand still behind a panel has to be added here and not deeper.
  auto battle = engine::make<engine::Layer>();
  battle->setName(kUnusedLayerName);
  addChild(battle, kBattleZ);
  run_.battleLayer = battle;
}

void TowerScene::buildLabels() {
  const float W = run_.W, H = run_.H;
  auto status = makeLabel("", kStatusSize);
  status->setAnchor(0.5f, 1);
  status->setPosition(0.5f * W, H - kStatusInset);
  addChild(status, kStatusZ);
  run_.statusLabel = status;

  auto coins = makeLabel("0", kCoinSize);
  coins->setAnchor(0, 0.5f);
  coins->setPosition(kCoinX * W, H - 0.5f * layout::shownHeight(*coins));
  addChild(coins, kCoinZ);
  run_.coinLabel = coins;
  auto coin = engine::make<engine::Sprite>(kCoinPicture);
  coin->setScale(layout::scaleForHeight(*coin, kCoinHeight * H));
  coin->setAnchor(1, 0.5f);
  // The icon ends one label width to the left of the number. That width is measured while the text
  // is a single 0, and the number is anchored on its left side, so further digits grow away from
  // the icon.
  coin->setPosition(coins->position().x - layout::shownWidth(*coins), coins->position().y);
  addChild(coin, kCoinZ);

  auto level = makeLabel(formatText("%s : %d", text("level").c_str(), run_.level), kLevelSize);
  level->setAnchor(1, 1);
  // With a coin label 24 high, its centre is at H - 12 and this top edge at H - 36, which leaves a
  // gap of 12 below the coins.
  level->setPosition(kLevelRight * W, coins->position().y - layout::shownHeight(*coins));
  addChild(level, kCoinZ);
  run_.levelLabel = level;
}

void TowerScene::buttonPressed(engine::Button& sender, engine::TouchPhase eventType) {
  if (eventType != engine::TouchPhase::Ended) return;
  switch (sender.tag()) {
    case kBackWithCoins:
      leaveWithCoins(Screen::Dungeon, {engine::TransitionKind::SlideInRight, kLeaveSeconds});
      break;
    case kChooseKatana:
      choice_.select(sender);
      break;
    case kStartRun:
      startRun();
      break;
    case kResume:
      resumeRun();
      break;
    // While the choice panel is up there are no run coins to bank, so the arrow leaves directly.
    // Otherwise it opens the end panel, where the player picks the way out.
    case kBackArrow:
      if (choice_.isShown())
        goTo(Screen::Dungeon, {engine::TransitionKind::SlideInRight, kLeaveSeconds});
      else
        openEndPanel();
      break;
    case kPlayAgain:
      leaveWithCoins(Screen::Tower, {engine::TransitionKind::Fade, kLeaveSeconds});
      break;
    case kHelp:
      openHelp();
      break;
    case kHelpPicture:
      // The help layer and the picture inside it share one name, so the picture's own name finds
      // the layer among the scene's children and takes both away. The sender may be gone after
      // this, so nothing below may use it.
      removeChildByName(sender.name());
      break;
    default:
      break;
  }
  playEffect(sounds::tap);
  // Whatever the press opened keeps its texts inside their frames.
  frames::fitLabelsToFrames(*this);
}

void TowerScene::onKeyReleased(engine::Key key) {
  // The back key leaves at once; the run's coins are lost.
  if (key == engine::Key::Back) goTo(Screen::Dungeon, {engine::TransitionKind::SlideInRight, kLeaveSeconds});
}

// Movement is asked first and keeps the keys it uses. The attack key counts on both its press and
// its release, as the charge lasts from one to the other.
void TowerScene::onKeyboard(const engine::KeyEvent& key) {
  if (movement_.keyChanged(key.name, key.pressed)) return;
  if (key.name != kAttackKey) return;
  if (key.pressed)
    controls_.press();
  else
    controls_.release();
}

// In a run the stick and the D-pad move the katana, A held charges and Start pauses; the rest
// (and everything while a panel is up) moves the focus over the buttons.
bool TowerScene::onPad(const engine::PadEvent& pad) {
  if (!run_.isPlaying()) return false;
  engine::Context::current().stage->focusRing().hide();
  if (pad.kind == engine::PadEvent::Kind::Axis) return movement_.stickMoved(pad.name, pad.value);
  if (pad.name == "a") {
    if (pad.pressed)
      controls_.press();
    else
      controls_.release();
    return true;
  }
  if (pad.name == "start") {
    if (pad.pressed) openEndPanel();
    return true;
  }
  return pad.name != "b" && movement_.keyChanged(pad.name, pad.pressed);
}

void TowerScene::startRun() {
  // A press is ignored while a katana is already on the field or when nothing is chosen; past this
  // line the record can be dereferenced.
  if (run_.katanaNode || !choice_.chosenRecord()) return;
  choice_.hide();
  run_.katana = choice_.chosenRecord();
  const float W = run_.W, H = run_.H;

  auto katana = engine::make<engine::Button>(run_.katana->image);
  // The katana is moved by dragging anywhere, itself included.
  katana->setTouchEnabled(false);
  katana->setScale(layout::scaleForWidth(*katana, kKatanaWidth * W));
  katana->setAnchor(kKatanaAnchor);
  katana->setPosition(kKatanaStart.x * W, kKatanaStart.y * H);
  katana->setRotation(kRestRotation);
  katana->setTag(kKatanaTag);
  katana->setName(kKatanaName);
  const engine::Size size = katana->contentSize();
  // The box is smaller than the picture, so its outer edges do not touch anything: a picture of
  // 400 by 100 gets a body of 380 by 58.
  auto body = std::make_unique<engine::Body>(
      engine::Body::box({kKatanaBody.width * size.width, kKatanaBody.height * size.height}));
  body->setContactTestMask(kContactMask);
  katana->setBody(std::move(body));
  addKatanaGlow(*katana, *run_.katana, W);
  run_.battleLayer->addChild(katana, kKatanaZ);
  run_.katanaNode = katana;

  if (engine::Label* status = run_.statusLabel.get()) {
    status->setText(formatText("%s: %d/%d", text("hp").c_str(), run_.katana->hp, run_.katana->maxHp));
    status->setVisible(true);
    status->setScale(fitScale(*status, kStatusWidth * W));
  }
  bosses_.firstBossAfterStart();
}

// Lets go of what the panel held, piece by piece: the katana's body and actions, the paused flag,
// the layer's timers, then the enemies. Anything new that is held on opening needs its counterpart
// here.
void TowerScene::resumeRun() {
  if (engine::Node* katana = run_.katanaNode.get()) {
    if (engine::Body* body = katana->body()) body->setEnabled(true);
    katana->resume();
  }
  run_.paused = false;
  engine::Node::resume();
  run_.holdEnemies(false);
  endPanel_.hide();
}

// The back arrow, the pad's Start and a broken katana all come through here. The panel itself
// tells an end from a pause by the katana's state.
void TowerScene::openEndPanel() {
  // A charge in progress is dropped, so the run goes on with the button ready.
  controls_.dropCharge();
  run_.clearFieldNotices();
  endPanel_.open();
  // A broken katana opens it from a contact, not a press.
  frames::fitLabelsToFrames(*this);
}

// The picture is a button stretched over the whole screen, so a press anywhere on it closes the
// page. At z 999 the page lies over the back arrow (10) but under the coin and level labels
// (9999).
void TowerScene::openHelp() {
  auto page = engine::make<engine::Layer>();
  page->setName(kHelpName);
  addChild(page, kHelpZ);
  auto picture = run_.makeButton(kHelpPagePicture);
  layout::stretchTo(*picture, run_.W, run_.H);
  picture->setAnchor(0, 0);
  picture->setPosition(0, 0);
  picture->setTag(kHelpPicture);
  picture->setName(kHelpName);
  page->addChild(picture, 0);
}

void TowerScene::leaveWithCoins(Screen screen, engine::Transition transition) {
  // The run's coins are set to 0 once they are banked, so a second press during the one-second
  // transition adds nothing: 120 stored and 35 won give 155, and then 155 again. The sum is
  // saturated so that a very large total cannot overflow.
  save(keys::coins, saturatedSum(load(keys::coins), run_.coins));
  run_.coins = 0;
  goTo(screen, transition);
}

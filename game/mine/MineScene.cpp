/*
 * Builds the mine's screen and runs it: the buttons and labels around the rocks, the one-second
 * tick, the routing of presses and the cooldown of the refresh button. Setting up creates the
 * views first and then fills them from the save, because the update methods write into labels that
 * must already exist. From then on a press or a tick opens a save transaction, changes the energy,
 * rocks or cooldown, and shows the result. The cooldown lives in the stored due time; the flag,
 * the countdown label and the two refresh buttons follow it and have to change together.
 */
#include "game/mine/MineScene.h"

#include <climits>

#include "engine/core/action.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "engine/gfx/sprite.h"
#include "game/mine/MineLevel.h"
#include "game/rules/Countdown.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/Screens.h"
#include "game/services/Sound.h"
#include "game/services/TextFrames.h"
#include "game/text/Languages.h"

namespace {

constexpr double kBackSlideSeconds = 1.0;
constexpr float kMargin = 5;
// These layers also order the drop pictures, which join the scene itself: a gem at 4 passes behind
// the rock container at 5, a material at 9 in front of it, and both stay under the labels and
// buttons at 10.
constexpr int kHudZ = 10;
constexpr int kRockContainerZ = 5;
constexpr int kNoticeZ = 999;
constexpr const char* kEnergyTick = "cdEnergy";
constexpr float kTickSeconds = 1.0f;

constexpr float kBackHeight = 0.085f;  // of H
constexpr float kRefreshHeight = 0.13f;
constexpr float kRefreshTop = 0.835f;
constexpr int kRefreshCountdownSize = 18;
constexpr float kRefreshCountdownGap = 1.035f;  // of the refresh button's width, from its left edge
constexpr float kAdRefreshGap = 1.3f;           // of the countdown label's width
constexpr int kLevelSize = 23;
constexpr engine::Vec2 kLevelAt{0.385f, 0.93f};  // of W, H
constexpr float kLevelWidth = 0.35f;             // of W
constexpr engine::Color kYellow{255, 255, 0};
constexpr int kEnergySize = 20;
constexpr engine::Vec2 kEnergyAt{0.985f, 0.98f};
constexpr float kEnergyWidth = 0.33f;
constexpr engine::Color kEnergyColour{80, 250, 250};
constexpr int kEnergyCountdownSize = 18;
constexpr float kEnergyCountdownDrop = 1.135f;  // energy label heights below it
constexpr float kAddEnergyHeight = 0.085f;
constexpr int kNoticeSize = 23;
constexpr float kNoticeWidth = 0.8f;
constexpr engine::Vec2 kNoticeTarget{0.5f, 0.58f};

std::string text(const char* key) {
  return Languages::current().textForKey(key);
}

std::string energyText(int energy, int capacity) {
  return formatText("%s: %d/%d", text("energy").c_str(), energy, capacity);
}

std::string energyCountdownText(std::pair<float, float> left) {
  return "+1 " + countdownText(left);
}

}  // namespace

std::shared_ptr<engine::Scene> MineScene::createScene() {
  auto scene = engine::make<engine::Scene>("mine", true);
  scene->addChild(create());
  // The mine has no bodies; every contact would be accepted.
  scene->setContactListener([](const engine::Contact&) { return true; });
  return scene;
}

// init is a separate step because the buttons it builds ask self() for a shared pointer to the
// scene, so the scene must already be held by one.
std::shared_ptr<MineScene> MineScene::create() {
  auto layer = engine::make<MineScene>();
  layer->init();
  return layer;
}

// W and H come first, since every position and size in buildScene is a share of them. The dialog
// must exist before a button can be pressed, as buttonPressed hands unknown tags straight to it.
bool MineScene::init() {
  W = contentSize().width;
  H = contentSize().height;
  sharedRolls = &sharedDice();
  mineRolls = &ownMineDice;
  setKeyListener([this](engine::Key key) { onKeyReleased(key); });
  // The rocks reward calls createRocks and not refreshRocks, so the new rocks leave a running
  // cooldown as it is.
  adDialog.emplace(
      *this, [this](const std::string& picture) { return makeButton(picture); },
      AdDialog::Rewards{[this] { refillEnergy(); }, [this] { createRocks(false); }});
  buildScene();
  frames::fitLabelsToFrames(*this);
  return true;
}

// Keeps pointers only, so both dice must outlive their use here. init sets its own dice, so a call
// before it would be undone.
void MineScene::setDice(Dice& shared, Dice& mine) {
  sharedRolls = &shared;
  mineRolls = &mine;
}

// The handler holds a Handle instead of this and drops the press when the handle gives null.
std::shared_ptr<engine::Button> MineScene::makeButton(const std::string& picture) {
  auto button = engine::make<engine::Button>(picture);
  engine::Handle<MineScene> mine(std::static_pointer_cast<MineScene>(self()));
  button->setHandler([mine](engine::Button& b, engine::TouchPhase phase) {
    if (MineScene* m = mine.get()) m->buttonPressed(b, phase);
  });
  return button;
}

void MineScene::buildScene() {
  auto background = engine::make<engine::Sprite>("img/bg/bg3.jpg");
  background->setAnchor(0, 0);
  background->setPosition(0, 0);
  layout::stretchTo(*background, W, H);
  addChild(background, 0);

  auto back = makeButton("img/icon/btArrB.png");
  back->setScale(layout::scaleForHeight(*back, kBackHeight * H));
  back->setAnchor(0, 1);
  back->setPosition(kMargin, H - kMargin);
  back->setTag(kTagBack);
  addChild(back, kHudZ);

  // The entry's catch-up, cost and cooldown writes reach the save together.
  SaveStore::Transaction entry(currentSaveStore());
  // The refresh row must stand before tickRefreshCooldown below, which shows or hides its parts.
  buildRefreshRow();
  energy.emplace(reads);
  buildLevelLabel();
  buildEnergyLabels();
  // The units regained while the mine was closed are added before the first display, so the labels
  // never show the outdated number.
  const CountdownChange change = energy->catchUp(now());
  showEnergy(change, energy->timeLeft(now()));

  auto rocks = engine::make<engine::Layer>();
  addChild(rocks, kRockContainerZ);
  rockContainer = rocks;
  schedule(kEnergyTick, kTickSeconds, [this](float) { tick(); });
  // While rockPositions is empty, createRocks keeps the stored list of broken rocks, so those stay
  // gone; true asks it to keep the stored cost too.
  createRocks(true);
  // The stored cooldown holds from the first frame, so a refresh cannot slip in before the first tick.
  tickRefreshCooldown();
}

// Lays the row out from left to right, each part placed by the shown size of the one before it, so
// scales must be set before positions are taken.
void MineScene::buildRefreshRow() {
  auto refresh = makeButton("img/icon/btRf.png");
  refresh->setScale(layout::scaleForHeight(*refresh, kRefreshHeight * H));
  refresh->setAnchor(0, 1);
  refresh->setPosition(kMargin, kRefreshTop * H);
  refresh->setTag(kTagRefresh);
  addChild(refresh, kHudZ);
  refreshButton = refresh;

  // The trailing spaces widen the label while it is measured, which moves the ad-refresh button
  // further right and leaves room for longer times.
  auto countdown = makeLabel(countdownText({0, 0}) + "   ", kRefreshCountdownSize);
  countdown->setAnchor(0, 0.5f);
  // The button is anchored at its top left corner, so half its shown height is taken off to reach
  // its middle.
  countdown->setPosition(refresh->position().x + kRefreshCountdownGap * layout::shownWidth(*refresh),
                         refresh->position().y - 0.5f * layout::shownHeight(*refresh));
  countdown->setVisible(false);
  addChild(countdown, kHudZ);
  refreshCountdownLabel = countdown;

  auto adRefresh = makeButton("img/icon/btBonusRf.png");
  adRefresh->setScale(layout::scaleForHeight(*adRefresh, kRefreshHeight * H));
  adRefresh->setAnchor(0, 0.5f);
  // Counted from the label's left edge: a label 60 wide puts the button 78 to the right of that
  // edge.
  adRefresh->setPosition(countdown->position().x + kAdRefreshGap * layout::shownWidth(*countdown),
                         countdown->position().y);
  adRefresh->setTag(AdDialog::kTagOpen);
  // The add-energy button carries the same tag; the name alone tells the dialog which reward to
  // offer.
  adRefresh->setName(AdDialog::kRefreshOfferName);
  adRefresh->setVisible(false);
  addChild(adRefresh, kHudZ);
  adRefreshButton = adRefresh;
}

void MineScene::buildLevelLabel() {
  auto label = makeLabel("", kLevelSize);
  label->setPosition(kLevelAt.x * W, kLevelAt.y * H);
  label->setTextColor(kYellow);
  addChild(label, kHudZ);
  levelLabel = label;
  const int level = mineLevel();
  // Experience below the target is the valid range: level 3 needs 15, so 0 to 14 are accepted and
  // a stored 15 reads as the key's default.
  showLevel(level, reads.read(keys::mineExperience, 0, MineLevel::experienceNeeded(level) - 1));
}

// Sets the fitted scale that showLevelGained uses as the base of its pop, so it has to run before
// it.
void MineScene::showLevel(int level, int experience) {
  if (!levelLabel) return;
  levelLabel->setText(formatText("%s: %d (%d/%d)", text("level").c_str(), level, experience,
                                 MineLevel::experienceNeeded(level)));
  levelLabel->setScale(fitScale(*levelLabel.get(), kLevelWidth * W));
}

void MineScene::buildEnergyLabels() {
  // The sample text sets the label's scale and the places of the countdown and the add button;
  // showEnergy later replaces only the text.
  auto label = makeLabel(formatText("%s: 00/05", text("energy").c_str()), kEnergySize);
  label->setAnchor(1, 1);
  label->setPosition(kEnergyAt.x * W, kEnergyAt.y * H);
  label->setTextColor(kEnergyColour);
  label->setScale(fitScale(*label, kEnergyWidth * W));
  addChild(label, kHudZ);
  energyLabel = label;

  auto countdown = makeLabel(energyCountdownText({0, 0}), kEnergyCountdownSize);
  countdown->setAnchor(1, 1);
  countdown->setPosition(label->position().x,
                         label->position().y - kEnergyCountdownDrop * layout::shownHeight(*label));
  addChild(countdown, kHudZ);
  energyCountdownLabel = countdown;

  auto add = makeButton("img/icon/btAdd.png");
  add->setScale(layout::scaleForHeight(*add, kAddEnergyHeight * H));
  add->setAnchor(1, 0.5f);
  // The label hangs from its top right corner, so subtracting its shown width puts the button's
  // right edge at the label's left edge.
  add->setPosition(label->position().x - layout::shownWidth(*label),
                   label->position().y - 0.5f * layout::shownHeight(*label));
  add->setTag(AdDialog::kTagOpen);
  add->setName(AdDialog::kEnergyOfferName);
  add->setVisible(false);
  addChild(add, kHudZ);
  addEnergyButton = add;
}

// Acts on the end of a touch only, so one tap counts once. Tags other than back, rock and refresh
// go to the dialog, whose answer is not used.
void MineScene::buttonPressed(engine::Button& sender, engine::TouchPhase eventType) {
  if (eventType != engine::TouchPhase::Ended) return;
  // What one press writes reaches the save together or not at all.
  SaveStore::Transaction press(currentSaveStore());
  switch (sender.tag()) {
    case kTagBack:
      backToDungeon();
      break;
    case kTagRock:
      breakRock(sender);
      break;
    case kTagRefresh:
      refreshRocks();
      break;
    default:
      adDialog->press(sender);
  }
  playEffect(sounds::tap);
  // Whatever the press opened keeps its texts inside their frames.
  frames::fitLabelsToFrames(*this);
}

void MineScene::onKeyReleased(engine::Key key) {
  if (key == engine::Key::Back) backToDungeon();
}

void MineScene::backToDungeon() {
  goTo(Screen::Dungeon, {engine::TransitionKind::SlideInRight, kBackSlideSeconds});
}

// Runs once per kTickSeconds; energy and cooldown share one transaction and the energy is shown
// from one reading of the clock.
void MineScene::tick() {
  SaveStore::Transaction second(currentSaveStore());
  const std::int64_t time = now();
  // A unit that falls due shows the countdown at 0:0 for this second, as the countdown before it ends.
  const auto left = energy->timeLeft(time);
  showEnergy(energy->tick(time), left);
  // The flag spares the stored read while no cooldown runs. refreshRocks and tickRefreshCooldown
  // set it, hideRefreshCooldown clears it.
  if (refreshCoolingDown) tickRefreshCooldown();
}

// The texts are renewed on each call, but None leaves the visibility alone. The add button appears
// and disappears with the countdown, so it is offered while energy is being regained.
void MineScene::showEnergy(CountdownChange change, std::pair<float, float> timeLeft) {
  if (energyLabel) energyLabel->setText(energyText(energy->energy(), energy->capacity()));
  if (energyCountdownLabel) energyCountdownLabel->setText(energyCountdownText(timeLeft));
  if (change == CountdownChange::None) return;
  const bool shown = change == CountdownChange::Show;
  if (energyCountdownLabel) energyCountdownLabel->setVisible(shown);
  if (addEnergyButton) addEnergyButton->setVisible(shown);
}

void MineScene::refillEnergy() {
  showEnergy(energy->refill(), {0, 0});
}

// Works from the stored due time alone, so it serves both the tick and the entry, where it
// restores a cooldown begun on an earlier visit.
void MineScene::tickRefreshCooldown() {
  const std::int64_t time = now();
  std::int64_t end = reads.read(keys::refreshDueTime, 0, INT_MAX);
  // A clock set backwards never stretches the cooldown beyond its four hours.
  if (end - time > kRefreshCooldownSeconds) {
    // An end 20000 seconds ahead is cut to 14400 and stored, so the next tick counts down from the
    // corrected time.
    end = time + kRefreshCooldownSeconds;
    save(keys::refreshDueTime, static_cast<int>(end));
  }
  const auto left = minutesAndSecondsLeft(static_cast<int>(end), static_cast<int>(time));
  if (left == std::pair<float, float>{0, 0}) {
    hideRefreshCooldown();
    return;
  }
  // A hidden label means the cooldown was just found in the save. After refreshRocks the label is
  // already visible and the buttons are set, so this is skipped.
  if (refreshCountdownLabel && !refreshCountdownLabel->isVisible()) {
    refreshCountdownLabel->setVisible(true);
    if (refreshButton) refreshButton->setEnabled(false);
    if (adRefreshButton) adRefreshButton->setVisible(true);
  }
  if (refreshCountdownLabel) showRefreshCountdown(countdownText(left));
  // On entry this is what makes the following ticks continue the countdown.
  refreshCoolingDown = true;
}

void MineScene::showRefreshCountdown(const std::string& time) {
  engine::Label& label = *refreshCountdownLabel.get();
  label.setText(time);
  // Hours of minutes are wider than the set-up's "0:0"; they shrink to stay left of the ad-refresh button.
  const float room = adRefreshButton ? adRefreshButton->position().x - label.position().x - kMargin : W;
  // Back to full size first, so that the fit does not start from the shrink of the previous
  // second.
  label.setScale(1);
  label.setScale(fitScale(label, room));
}

// Ends the cooldown early, on a level gained. The stored time is cleared as well, otherwise the
// next entry would bring the cooldown back.
void MineScene::endRefreshCooldown() {
  save(keys::refreshDueTime, 0);
  hideRefreshCooldown();
}

// Changes the display and the flag but not the save, which is enough when the due time has simply
// passed.
void MineScene::hideRefreshCooldown() {
  refreshCoolingDown = false;
  if (refreshButton) refreshButton->setEnabled(true);
  if (refreshCountdownLabel) refreshCountdownLabel->setVisible(false);
  if (adRefreshButton) adRefreshButton->setVisible(false);
}

// Takes a text key, not the text itself. The label starts at the centre and drifts up by 0.08 of
// H, 40 units on a height of 500, while it vanishes.
void MineScene::showNotice(const std::string& textKey) {
  auto label = makeLabel(Languages::current().textForKey(textKey), kNoticeSize);
  label->setScale(fitScale(*label, kNoticeWidth * W));
  label->setPosition(0.5f * W, 0.5f * H);
  addChild(label, kNoticeZ);
  label->runAction(driftAndVanish({kNoticeTarget.x * W, kNoticeTarget.y * H}));
}

// The scene's single source of time, in seconds as the cooldown arithmetic needs; replacing the
// context's clock moves energy and cooldown alike.
std::int64_t MineScene::now() {
  return engine::Context::current().clock->now();
}

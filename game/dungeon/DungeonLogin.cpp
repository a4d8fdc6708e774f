// The panels that change long-lived state when the dungeon opens or a lock is touched: the daily
// login bonus, the difficulty choice of a new game, and buying the next room.
#include <algorithm>
#include <limits>

#include "engine/core/action.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/text/Languages.h"
#include "game/services/Layout.h"
#include "game/dungeon/DungeonScene.h"

namespace {

// Turns the time since the last counted login into a streak and a bonus, and draws the panels for
// that bonus, for the difficulty and for the next room. checkLogin is the entry: it compares the
// stored time with the clock, writes the new streak and time, and only then opens the bonus panel,
// which reads the streak back from the store. The difficulty panel stores nothing itself; its
// buttons carry the mode in their names and chooseMode saves it. The room offer and the purchase
// both work from the stored room count and roomPrice, so they arrive at the same price.
constexpr double kLoginDaySeconds = 86400;
constexpr double kLoginStreakSeconds = 172800;
constexpr int kRewardPerDay = 500;
constexpr int kMaxLoginReward = 8000;
// Ceiling for the stored counters raised here. They are clamped to one below it before 1 is added,
// so the sum stays within int.
constexpr int kLongestStreak = std::numeric_limits<int>::max();
constexpr int kBossWaveEvery = 20;
// The last day on which the division by kBossWaveEvery still gives 5: 119 / 20 is 5, while 120 /
// 20 would ask for a sixth extra room.
constexpr int kLastCaughtUpDay = 119;

constexpr const char* kLoginPanel = "laLoginB";
constexpr const char* kModePanel = "LAChangeMode";
constexpr const char* kUnlockPanel = "laUnlockR";
constexpr int kLoginPanelZ = 999;
constexpr int kModePanelZ = 9999;
constexpr int kUnlockPanelZ = 999;
constexpr double kModePanelGrowSeconds = 0.1;
constexpr double kUnlockFadeSeconds = 0.5;

constexpr engine::Color kYellow{255, 255, 0};
constexpr engine::Color kGreen{0, 255, 0};
constexpr engine::Color kRed{255, 0, 0};

std::shared_ptr<engine::Label> panelText(const std::string& text, int size, engine::Color colour) {
  auto label =
      engine::make<engine::Label>(text, Languages::current().fontPath(), static_cast<float>(size));
  label->setTextColor(colour);
  return label;
}

// Fits a label into a width after it has been laid out.
void fitTo(engine::Label& label, float width) {
  label.setScale(fitScale(label, width));
}

std::shared_ptr<engine::Button> backdrop(float W, float H) {
  auto back = engine::make<engine::Button>("img/bg/bgB80.png");
  layout::stretchTo(*back, W, H);
  back->setAnchor(0, 0);
  back->setPosition(0, 0);
  return back;
}

}  // namespace

// A stored time of exactly 0 counts as no login yet. Both limits are inclusive: 86400 seconds
// after the last login is still SameDay, and 172800 is still NextDay. A clock that was set back
// makes d negative, which also lands in SameDay and so changes nothing.
DungeonScene::LoginWindow DungeonScene::loginWindow(double lastLogin, double now) {
  if (lastLogin == 0.0) return LoginWindow::First;
  const double d = now - lastLogin;
  if (d <= kLoginDaySeconds) return LoginWindow::SameDay;
  if (d <= kLoginStreakSeconds) return LoginWindow::NextDay;
  return LoginWindow::Broken;
}

// 3 days give 1500, 16 days reach the cap of 8000 and 40 days still give 8000. A negative count
// gives 0.
int DungeonScene::loginReward(int days) {
  // Counted from the cap down, so that a streak of any length cannot overflow.
  return kRewardPerDay * std::clamp(days, 0, kMaxLoginReward / kRewardPerDay);
}

// Works out as 50 times the square of the next extra room's number: 50 with none open, 200 with
// one, 450 with two, 1250 with four.
int DungeonScene::roomPrice(int unlockedRooms) {
  return (50 * unlockedRooms + 50) * (unlockedRooms + 1);
}

// Raises the count to what the day has earned and never lowers it: day 45 with 1 room gives 2, day
// 45 with 3 rooms stays at 3.
int DungeonScene::caughtUpRoomCount(int day, int unlockedRooms) {
  if (day <= kLastCaughtUpDay && unlockedRooms < day / kBossWaveEvery) return day / kBossWaveEvery;
  return unlockedRooms;
}

void DungeonScene::checkLogin() {
  const double last = load(keys::lastLogin);
  const double now = static_cast<double>(engine::Context::current().clock->now());
  switch (loginWindow(last, now)) {
    case LoginWindow::First:
      save(keys::lastLogin, now);
      save(keys::loginStreak, 1);
      openLoginBonus();
      break;
    case LoginWindow::SameDay:
      // The stored time is left alone, so the window runs from the last counted login and not from
      // the last visit. Visits 20 and 25 hours after it are SameDay and then NextDay.
      break;
    case LoginWindow::NextDay:
      // The streak has to be saved before openLoginBonus, which loads it for its text and reward.
      save(keys::loginStreak, std::min(load(keys::loginStreak), kLongestStreak - 1) + 1);
      save(keys::lastLogin, now);
      openLoginBonus();
      break;
    case LoginWindow::Broken:
      save(keys::loginStreak, 1);
      save(keys::lastLogin, now);
      openLoginBonus();
      break;
  }
  // Asked again at each check until a mode is stored, but only up to day 1. It can open together
  // with the login bonus and then lies above it, at 9999 against 999.
  if (dayNumber <= 1 && load(keys::gameMode, 0) == 0) openModePanel();
}

void DungeonScene::openLoginBonus() {
  auto panel = engine::make<engine::Layer>();
  panel->setName(kLoginPanel);
  addChild(panel, kLoginPanelZ);
  panel->addChild(backdrop(W, H));

  const int days = load(keys::loginStreak);
  Languages& lang = *languages;
  auto text = panelText(formatText("%s %d %s \n%s %d %s", lang.textForKey("login").c_str(), days,
                                   lang.textForKey("dayIR").c_str(), lang.textForKey("get").c_str(),
                                   loginReward(days), lang.textForKey("coind").c_str()),
                        35, kYellow);
  text->setAnchor(0.5f, 1);
  text->setPosition(0.5f * W, 0.8f * H);
  fitTo(*text, 0.8f * W);
  panel->addChild(text);

  auto confirm = shared.makeButton("img/icon/btBt.png");
  confirm->setScale(layout::scaleForHeight(*confirm, 0.13f * H));
  confirm->setAnchor(0.5f, 0.5f);
  confirm->setPosition(0.5f * W, 0.25f * H);
  // The close tag alone does not tell which panel is meant; the button's name, equal to the
  // panel's, does.
  confirm->setTag(kTagClose);
  confirm->setName(kLoginPanel);
  panel->addChild(confirm, 2);
  auto caption = panelText(lang.textForKey("confirm"), 20, kYellow);
  caption->setAnchor(0.5f, 0.5f);
  caption->setPosition(confirm->position());
  // The caption is a sibling of the button and not its child, so it takes its place and width from
  // the button after that has been scaled and positioned.
  fitTo(*caption, 0.95f * layout::shownWidth(*confirm));
  panel->addChild(caption, 3);

  // Rises by one with each opening, so calling this method outside a new login window would
  // inflate the quest counter.
  save(keys::questLoginDays, std::min(load(keys::questLoginDays), kLongestStreak - 1) + 1);
}

void DungeonScene::openModePanel() {
  auto panel = engine::make<engine::Layer>();
  panel->setScale(0.01f);
  panel->runAction(engine::scaleTo(kModePanelGrowSeconds, 1.0f));
  panel->setName(kModePanel);
  addChild(panel, kModePanelZ);
  panel->addChild(backdrop(W, H));

  auto title = panelText(languages->textForKey("cMode"), 35, engine::kWhite);
  title->setAnchor(0.5f, 1);
  title->setPosition(0.5f * W, 0.985f * H);
  fitTo(*title, 0.35f * W);
  panel->addChild(title);

  struct Mode {
    // Also the value that gets stored: chooseMode parses it back into the game mode.
    const char* name;
    float height;  // of H
    float y;       // of H
    const char* overlay;
    const char* key;
    int size;
    engine::Color colour;
  };
  const Mode modes[] = {
      {"1", 0.2f, 0.7f, nullptr, "mEasy", 30, kGreen},
      {"3", 0.225f, 0.5f, "img/icon/btcm1.png", "mHard", 30, engine::kWhite},
      {"5", 0.25f, 0.25f, "img/icon/btcm2.png", "mHell", 35, kRed},
  };
  for (const Mode& mode : modes) {
    std::shared_ptr<engine::Button> shown;
    // Easy has no overlay and gets one button. The others get two at the same place with the same
    // tag and name, so both stand for the same mode; shown keeps the first one for placing the
    // label.
    for (const char* picture : {"img/icon/btBt.png", mode.overlay}) {
      if (!picture) continue;
      auto button = shared.makeButton(picture);
      button->setScale(layout::scaleForHeight(*button, mode.height * H));
      button->setAnchor(0.5f, 0.5f);
      button->setPosition(0.5f * W, mode.y * H);
      button->setTag(kTagMode);
      button->setName(mode.name);
      panel->addChild(button, shown ? 3 : 2);
      if (!shown) shown = button;
    }
    auto label = panelText(languages->textForKey(mode.key), mode.size, mode.colour);
    label->setAnchor(0.5f, 0.5f);
    label->setPosition(shown->position());
    fitTo(*label, layout::shownWidth(*shown));
    panel->addChild(label, 4);
  }
}

void DungeonScene::chooseMode(engine::Button& sender) {
  // A name that does not start with a number stores nothing and leaves the panel open.
  std::optional<int> mode = parseLeadingInt(sender.name());
  if (!mode) return;
  save(keys::gameMode, *mode);
  // The mode buttons are direct children of the panel, so the parent is the panel itself. It goes
  // last because removing it may also destroy sender.
  if (engine::Node* panel = sender.parent()) panel->removeFromParent();
}

void DungeonScene::openRoomUnlock() {
  auto panel = engine::make<engine::Layer>();
  panel->setName(kUnlockPanel);
  addChild(panel, kUnlockPanelZ);
  panel->addChild(backdrop(W, H));

  const int n = std::max(load(keys::extraRooms), 0);
  Languages& lang = *languages;
  // With 2 extra rooms the text shows 450 and 60: the price, and the day from which
  // caughtUpRoomCount would give the third one anyway.
  auto offer =
      panelText(formatText("%s %d %s %d", lang.textForKey("uroom").c_str(), roomPrice(n),
                           lang.textForKey("rWill").c_str(), kBossWaveEvery * n + kBossWaveEvery),
                30, kYellow);
  offer->setAnchor(0.5f, 1);
  offer->setPosition(0.5f * W, 0.85f * H);
  fitTo(*offer, 0.85f * W);
  panel->addChild(offer);

  auto aside = panelText(lang.textForKey("aRoomU"), 15, kYellow);
  aside->setAnchor(0.5f, 1);
  aside->setPosition(0.5f * W, 0.5f * H);
  fitTo(*aside, 0.85f * W);
  panel->addChild(aside);

  struct Choice {
    float x;  // of W
    int tag;
    const char* name;
    const char* key;
  };
  for (const Choice& choice :
       {Choice{0.33f, kTagClose, kUnlockPanel, "back"}, Choice{0.66f, kTagRoomLock, "unlock", "unlock"}}) {
    auto button = shared.makeButton("img/icon/btBt.png");
    button->setScale(layout::scaleForHeight(*button, 0.15f * H));
    button->setAnchor(0.5f, 0.5f);
    button->setPosition(choice.x * W, 0.2f * H);
    button->setTag(choice.tag);
    button->setName(choice.name);
    panel->addChild(button, 2);
    auto caption = panelText(lang.textForKey(choice.key), 15, engine::kWhite);
    caption->setAnchor(0.5f, 0.5f);
    caption->setPosition(button->position());
    fitTo(*caption, 0.9f * layout::shownWidth(*button));
    panel->addChild(caption, 5);
  }
}

void DungeonScene::buyRoom() {
  const int n = std::max(load(keys::extraRooms), 0);
  // Every room is open already: there is nothing left to buy.
  if (n >= kMostExtraRooms) return;
  const int price = roomPrice(n);
  // A refused payment leaves the panel open and the count unchanged. The new count is stored only
  // after the coins are spent, and before the scene is rebuilt.
  if (!shared.spend(price)) return;
  removeChildByName(kUnlockPanel);
  save(keys::extraRooms, n + 1);
  rebuild(kUnlockFadeSeconds);
}

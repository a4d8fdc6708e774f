#include "game/title/TitleScene.h"

#include <algorithm>
#include <charconv>

#include "engine/core/action.h"
#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/LanguageNames.h"
#include "game/services/Layout.h"
#include "game/services/NewGameReset.h"
#include "game/services/Options.h"
#include "game/services/Screens.h"
#include "game/services/Sound.h"
#include "game/services/TextFrames.h"
#include "game/text/Languages.h"

// One entry of the menu: its text, height on the screen, tag, size and widest extent.
struct MenuEntry {
  const char* textKey;
  // Of the screen's height, to the middle of the label: 0.65 puts Start above New Game at 0.35.
  float heightFraction;
  int tag;
  // Whether the shadow is already on the label when it is fitted to its widest extent, or is added
  // afterwards.
  bool shadowBeforeScale;
  float pointSize;
  float widestFraction;  // of the screen's width
};

namespace {

// buttonPressed switches on these values. The last and kCloseByName are also handed to the new
// game panel for its own buttons, so they need to stay distinct from the rest.
enum TitleTag {
  kStart = 0,
  kLanguageFlag = 1,
  kLanguageChoice = 2,
  kCloseByName = 3,
  kNewGame = 4,
  kConfirmReset = 5
};

// The question a first back key asks, shown for a while at the bottom.
constexpr const char* kQuitNoticeName = "lbQuit";
constexpr int kQuitNoticeSize = 24;
constexpr int kQuitNoticeZ = 1000;
constexpr double kQuitNoticeSeconds = 3.0;
constexpr const char* kLanguageListName = "LaLang";
// One below the quit question, which therefore still shows over an open language list.
constexpr int kLanguageListZ = 999;
constexpr engine::Color kMenuRed{255, 20, 20};

// Start is the largest entry; New Game, which wipes the save, is smaller.
constexpr float kEntryFrameWidth = 1.3f, kEntryFrameHeight = 1.45f;  // of the entry's words
// Start is the largest entry; New Game, which wipes the save, is smaller.
constexpr MenuEntry kStartEntry{"start", 0.65f, kStart, false, 42, 0.42f};
constexpr MenuEntry kNewGameEntry{"newG", 0.35f, kNewGame, true, 28, 0.34f};

// The game's name over the gate, between the flag and the start entry.
constexpr float kWordmarkY = 0.875f, kWordmarkWidth = 0.56f, kWordmarkHeight = 0.22f;

}  // namespace

std::shared_ptr<engine::Scene> TitleScene::createScene() {
  auto scene = engine::make<engine::Scene>("title", true);
  scene->addChild(create());
  // The title has no bodies; every contact would be accepted. The layer is built before it has a
  // scene, so the scene's handler is set here.
  scene->setContactListener([](const engine::Contact&) { return true; });
  return scene;
}

std::shared_ptr<TitleScene> TitleScene::create() {
  auto layer = engine::make<TitleScene>();
  layer->init();
  return layer;
}

bool TitleScene::init() {
  // These members start as zero or null, and buildScene places everything by W and H and reads
  // texts through languages, so they are filled in first.
  W = contentSize().width;
  H = contentSize().height;
  store = &currentSaveStore();
  languages = &Languages::current();
  setKeyListener([this](engine::Key) { pressBack(); });
  buildScene();
  playMusic(sounds::titleMusic);
  return true;
}

// The back key closes an open list or question first; then it asks, and a second press while
// the question shows ends the program.
void TitleScene::pressBack() {
  for (const char* panel : {kLanguageListName, NewGameReset::kPanelName}) {
    if (!childByName(panel)) continue;
    removeChildByName(panel);
    return;
  }
  if (childByName(kQuitNoticeName)) {
    engine::Context::current().stage->requestQuit();
    return;
  }
  auto notice = makeLabel(languages->textForKey("escQuit"), kQuitNoticeSize);
  notice->setScale(fitScale(*notice, 0.85f * W));
  notice->setPosition(0.5f * W, 0.08f * H);
  addChild(notice, kQuitNoticeZ, kQuitNoticeName);
  notice->runAction(engine::sequence({engine::delay(kQuitNoticeSeconds), engine::removeSelf()}));
}

std::shared_ptr<engine::Button> TitleScene::makeButton(const std::string& picture) {
  auto button = engine::make<engine::Button>(picture);
  // The handler keeps a plain this, so a button made here must not call back once the layer is
  // gone. The callers place their buttons beneath the layer.
  button->setHandler([this](engine::Button& b, engine::TouchPhase p) { buttonPressed(b, p); });
  return button;
}

void TitleScene::buildScene() {
  auto background = engine::make<engine::Sprite>("img/load/bgB.png");
  background->setAnchor(0, 0);
  background->setPosition(0, 0);
  layout::stretchTo(*background, W, H);
  addChild(background, 0);

  auto logo = engine::make<engine::Button>("img/load/logo.png");
  logo->setScale(layout::scaleForHeight(*logo, 0.5f * H));
  logo->setAnchor(0.5f, 0.5f);
  logo->setPosition(W / 2, H / 2);
  logo->setOpacity(0);
  addChild(logo, 0);
  logo->runAction(engine::sequence({engine::fadeIn(1.0), engine::fadeOut(0.5), engine::removeSelf()}));

  auto wheel = engine::make<engine::Button>("img/load/btLoad.png");
  wheel->setScale(layout::scaleForHeight(*wheel, 0.1f * H));
  wheel->setAnchor(0.5f, 0.5f);
  float s = layout::shownHeight(*wheel);
  wheel->setPosition(W - 0.4f * s, 0.6f * s);
  addChild(wheel, 0);
  wheel->runAction(engine::repeatForever(engine::rotateBy(3.0, -720)));
  wheel->setAmbient(true);  // alone on an idle title, it turns at a lower frame rate

  auto menu = engine::make<engine::Layer>();
  menu->setVisible(false);
  menu->setOpacity(0);
  addChild(menu, 5);
  menu->runAction(engine::sequence({engine::delay(1.0), engine::show(), engine::fadeIn(0.5)}));
  menuLayer = menu;

  auto banner = makeButton("img/bg/banner.jpg");
  layout::stretchTo(*banner, W, H);
  banner->setAnchor(0.5f, 0.5f);
  banner->setPosition(W / 2, H / 2);
  addChild(banner, 2);

  auto wordmark = engine::make<engine::Sprite>("img/load/wordmark.png");
  wordmark->setAnchor(0.5f, 0.5f);
  wordmark->setPosition(0.5f * W, kWordmarkY * H);
  wordmark->setScale(std::min(layout::scaleForWidth(*wordmark, kWordmarkWidth * W),
                              layout::scaleForHeight(*wordmark, kWordmarkHeight * H)));
  menu->addChild(wordmark, 4);

  addMenuEntry(kStartEntry);
  addMenuEntry(kNewGameEntry);

  int current = load(keys::language, 0);
  auto flag = makeButton(languages->flagPicture(current));
  layout::stretchTo(*flag, 0.18f * W, 0.1f * H);
  flag->setAnchor(0, 0.5f);
  flag->setPosition(0.0358f * W, 0.985f * H - layout::shownHeight(*flag));
  flag->setTag(kLanguageFlag);
  flag->setName("createLaLang");
  menu->addChild(flag, 5);
}

void TitleScene::addMenuEntry(const MenuEntry& entry) {
  auto label = engine::make<engine::Label>(languages->textForKey(entry.textKey), languages->fontPath(),
                                           options::textSize(entry.pointSize));
  label->setAnchor(0.5f, 0.5f);
  label->setPosition(0.5f * W, entry.heightFraction * H);
  label->setTextColor(kMenuRed);
  menuLayer->addChild(label, 3);
  if (entry.shadowBeforeScale) label->enableShadow(engine::kBlack, {2, -2});
  label->setScale(fitScale(*label, entry.widestFraction * W));
  if (!entry.shadowBeforeScale) label->enableShadow(engine::kBlack, {2, -2});

  auto button = makeButton("img/icon/btmenu.png");
  // The frame around the words: taller than wide in proportion, for the marks of some scripts reach
  // far above or below the line (a Devanagari bindu, a descending italic J).
  button->setScale(kEntryFrameWidth * layout::shownWidth(*label) / button->contentSize().width,
                   kEntryFrameHeight * layout::shownHeight(*label) / button->contentSize().height);
  button->setAnchor(0.5f, 0.5f);
  button->setPosition(label->position());
  button->setTag(entry.tag);
  button->setStartsFocus(entry.tag == kStartEntry.tag);
  menuLayer->addChild(button, 2);
}

void TitleScene::buttonPressed(engine::Button& sender, engine::TouchPhase event) {
  // Only the end of a touch counts, so one touch gives one sound and one action.
  if (event != engine::TouchPhase::Ended) return;
  playEffect(sounds::tap);
  engine::Stage& stage = *engine::Context::current().stage;
  switch (sender.tag()) {
    case kStart:
      goTo(Screen::Dungeon, {engine::TransitionKind::Fade, 0.5});
      break;
    case kLanguageFlag:
      openLanguagePanel();
      break;
    case kLanguageChoice: {
      // openLanguagePanel wrote the language's id into the button's name. A name without a number
      // leaves id at 0.
      int id = 0;
      const std::string& name = sender.name();
      std::from_chars(name.data(), name.data() + name.size(), id);
      // The language changes before the new scene is built, because the labels take their texts
      // and font while they are made.
      languages->setLanguage(id);
      stage.replaceScene(createScene(), {engine::TransitionKind::SlideInRight, 1.0});
      break;
    }
    case kCloseByName:
      removeChildByName(sender.name());
      break;
    case kNewGame:
      openNewGamePanel();
      break;
    case kConfirmReset:
      startNewGame();
      break;
    default:
      break;
  }
}

void TitleScene::openLanguagePanel() {
  auto list = engine::make<engine::Layer>();
  list->setName(kLanguageListName);
  addChild(list, kLanguageListZ);

  // The menu behind is dimmed, so that the languages' names read over it.
  auto background = makeButton("img/bg/bgB80.png");
  layout::stretchTo(*background, W, H);
  background->setAnchor(0.5f, 0.5f);
  background->setPosition(W / 2, H / 2);
  // A touch beside the flags lands here and closes the list: the backdrop bears the list's name,
  // and kCloseByName removes the layer's child of the sender's name.
  background->setTag(kCloseByName);
  background->setName(kLanguageListName);
  list->addChild(background, 0);

  int current = load(keys::language, 0);
  // Rows are counted in flag heights down from 0.95 H, so the first lies at 0.75 H, beneath the
  // menu's own flag, and the next at 0.65 H. k grows only for a flag that is placed, so the
  // skipped current language leaves no gap.
  int k = 2;
  for (int id : Languages::kPanelOrder) {
    if (id == current) continue;
    auto flag = makeButton(languages->flagPicture(id));
    layout::stretchTo(*flag, 0.18f * W, 0.1f * H);
    flag->setAnchor(0, 0.5f);
    flag->setPosition(0.0358f * W, 0.95f * H - k * layout::shownHeight(*flag));
    flag->setTag(kLanguageChoice);
    flag->setName(std::to_string(id));
    list->addChild(flag, 5);
    addOwnNameBeside(*list, *flag, id, 5);
    ++k;
  }
}

void TitleScene::openNewGamePanel() {
  auto handler = [this](engine::Button& b, engine::TouchPhase p) { buttonPressed(b, p); };
  addChild(NewGameReset::createPanel(handler, kCloseByName, kConfirmReset), NewGameReset::kPanelZ);
  // The fitting is given the whole layer, so the panel has to be in it by now.
  frames::fitLabelsToFrames(*this);
}

void TitleScene::startNewGame() {
  // The progress goes before the change of screen, so that the dungeon does not start from the old
  // save.
  NewGameReset::removeProgress();
  goTo(Screen::Dungeon, {engine::TransitionKind::FadeDown, 1.13});
}

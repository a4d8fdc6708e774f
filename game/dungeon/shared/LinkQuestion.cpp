/*
 * Puts a question between a press and the action that leaves the game. askBeforeLink either runs
 * the action directly or builds a panel that shows the address above two choices, and the
 * confirming choice holds the action until it is pressed. The panel is tracked by its name alone,
 * which serves both to replace an older question and to close this one.
 */
#include "game/dungeon/shared/LinkQuestion.h"

#include "engine/core/context.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/PanelButtons.h"
#include "game/services/FloatingText.h"
#include "game/services/FramedPlate.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"
#include "game/text/Languages.h"

namespace dungeon {
namespace {

// Over every panel that can send the player out (the settings at 999, the rating request).
constexpr int kQuestionZ = 1200;
constexpr int kPlateZ = 1, kItemZ = 2;
constexpr int kTitleSize = 23, kAddressSize = 14, kCaptionSize = 22;
constexpr float kButtonHeight = 0.12f;  // of H
constexpr engine::Color kAddressColour{150, 220, 255};

std::string text(const char* key) {
  return Languages::current().textForKey(key);
}

void close(DungeonShared& shared) {
  if (engine::Layer* scene = shared.scene.get()) scene->removeChildByName(names::kLinkQuestion);
}

// A captioned button whose press is its own, not the dispatcher's.
void addChoice(DungeonShared& shared, engine::Node& panel, const char* captionKey, engine::Vec2 at,
               std::function<void()> chosen) {
  // The tag -1 is in neither tag table, and the handler set next takes the press itself.
  engine::Button& button = addPanelButton(shared, panel, -1, captionKey, at, kButtonHeight * shared.H);
  button.setHandler([chosen = std::move(chosen)](engine::Button&, engine::TouchPhase phase) {
    // A touch reports several phases; without this test the choice would also run before the
    // release.
    if (phase != engine::TouchPhase::Ended) return;
    playEffect(sounds::tap);
    chosen();
  });
  addButtonText(button, text(captionKey), kCaptionSize);
}

}  // namespace

void askBeforeLink(DungeonShared& shared, const std::string& address, std::function<void()> follow) {
  engine::Layer* scene = shared.scene.get();
  // With no layer there is nowhere to put the question, so the action runs unasked, as it does
  // away from the desktop.
  if (!engine::Context::current().desktop || !scene) {
    follow();
    return;
  }
  const float W = shared.W, H = shared.H;
  // An older question goes first, so that asking twice does not leave two panels of one name, of
  // which a close by name might miss one.
  scene->removeChildByName(names::kLinkQuestion);
  auto panel = shared.makeBackdrop(names::kLinkQuestion, "img/bg/bgB80.png");
  addFramedPlate(*panel, {0.5f * W, 0.5f * H}, {0.8f * W, 0.62f * H}, "", kPlateZ);

  auto title = makeLabel(text("linkAsk"), kTitleSize);
  title->setPosition(0.5f * W, 0.68f * H);
  title->setScale(fitScale(*title, 0.7f * W));
  panel->addChild(title, kItemZ);
  auto where = makeLabel(address, kAddressSize);
  where->setTextColor(kAddressColour);
  where->setPosition(0.5f * W, 0.55f * H);
  where->setScale(fitScale(*where, 0.7f * W));
  panel->addChild(where, kItemZ);

  // Both choices hold shared by reference, so it has to outlive the panel.
  addChoice(shared, *panel, "cancel", {0.33f * W, 0.36f * H}, [&shared] { close(shared); });
  addChoice(shared, *panel, "confirm", {0.67f * W, 0.36f * H}, [&shared, follow = std::move(follow)] {
    close(shared);
    follow();
  });
  scene->addChild(panel, kQuestionZ);
}

}  // namespace dungeon

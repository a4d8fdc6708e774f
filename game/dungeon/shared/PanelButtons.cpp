/*
 * Makes a panel's button and, in a second step, its caption. The button becomes a child of the
 * panel and the caption a child of the button, so the returned references are good only while
 * those parents keep them.
 */
#include "game/dungeon/shared/PanelButtons.h"

#include "game/dungeon/shared/PanelText.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr const char* kButtonPicture = "img/icon/btBt.png";
constexpr int kButtonZ = 2;
constexpr int kButtonTextZ = 3;

}  // namespace

engine::Button& addPanelButton(const DungeonShared& shared, engine::Node& panel, int tag,
                               const std::string& name, engine::Vec2 centre, float height) {
  auto button = shared.makeButton(kButtonPicture);
  button->setScale(layout::scaleForHeight(*button, height));
  button->setAnchor(0.5f, 0.5f);
  button->setPosition(centre);
  button->setTag(tag);
  button->setName(name);
  panel.addChild(button, kButtonZ);
  return *button;
}

engine::Label& addButtonText(engine::Button& button, const std::string& text, int size) {
  auto label = makeLabel(text, size);
  label->setTextColor(kYellow);
  // This size is the face before scaling, the space in which children are placed. A face 200 wide
  // puts the caption's centre at x = 100 and fits it to 170, whatever height the button is shown
  // at.
  const engine::Size face = button.contentSize();
  label->setPosition(0.5f * face.width, 0.5f * face.height);
  // The text lies on the button, so it fits the button's own width.
  label->setScale(fitScale(*label, 0.85f * face.width));
  button.addChild(label, kButtonTextZ);
  return *label;
}

}  // namespace dungeon

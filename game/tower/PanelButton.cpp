/*
 * Builds one captioned button for a tower panel and hands it back for further changes, as the end
 * panel does to delay its touches. The panel holds the button, so the reference lasts only while
 * the button stays there.
 */
#include "game/tower/PanelButton.h"

#include "game/services/FloatingText.h"
#include "game/services/Layout.h"

namespace tower {

namespace {

constexpr const char* kButtonPicture = "img/icon/btBt.png";
constexpr float kButtonHeight = 0.2f;    // of H
constexpr float kCaptionWidth = 0.985f;  // of the button's
constexpr int kButtonZ = 5, kCaptionZ = 1;

}  // namespace

engine::Button& addPanelButton(engine::Node& panel, const TowerRun& run, int tag, const std::string& caption,
                               int textSize, engine::Vec2 centre) {
  auto button = run.makeButton(kButtonPicture);
  button->setScale(layout::scaleForHeight(*button, kButtonHeight * run.H));
  button->setAnchor(0.5f, 0.5f);
  button->setPosition(centre.x * run.W, centre.y * run.H);
  button->setTag(tag);
  panel.addChild(button, kButtonZ);
  auto label = makeLabel(caption, textSize);
  label->setTextColor(kYellow);
  // The caption is the button's child, so it is centred and fitted in the button's units.
  const engine::Size face = button->contentSize();
  label->setPosition(0.5f * face.width, 0.5f * face.height);
  label->setScale(fitScale(*label, kCaptionWidth * face.width));
  button->addChild(label, kCaptionZ);
  return *button;
}

}  // namespace tower

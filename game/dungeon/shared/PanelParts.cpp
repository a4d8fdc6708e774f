#include "game/dungeon/shared/PanelParts.h"

#include "game/services/FloatingText.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr const char* kCloseArrow = "img/icon/btArrB.png";
constexpr float kCloseHeight = 0.12f;  // of H
constexpr float kCloseInset = 5;
constexpr float kCaptionShare = 0.85f;  // of the button's face
constexpr int kCaptionZ = 3;

}  // namespace

std::shared_ptr<engine::Button> makeCloseButton(const DungeonShared& shared, int tag,
                                                const std::string& name) {
  auto close = shared.makeButton(kCloseArrow);
  close->setScale(layout::scaleForHeight(*close, kCloseHeight * shared.H));
  close->setAnchor(0, 1);
  close->setPosition(kCloseInset, shared.H - kCloseInset);
  close->setTag(tag);
  close->setName(name);
  return close;
}

engine::Label& addCaption(engine::Button& button, const std::string& text, int size, engine::Color colour) {
  auto label = makeLabel(text, size);
  label->setTextColor(colour);
  const engine::Size face = button.contentSize();
  label->setPosition(0.5f * face.width, 0.5f * face.height);
  // The caption is a child of the button, so it fits the button's own, unscaled, width.
  label->setScale(fitScale(*label, kCaptionShare * face.width));
  button.addChild(label, kCaptionZ);
  return *label;
}

}  // namespace dungeon

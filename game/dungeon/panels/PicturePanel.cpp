/*
 * Shows one picture enlarged on a board, on a layer of its own that grows from almost nothing to
 * full size. A pressed library picture carries its image path as its name, which press() passes on
 * to show(). A full-screen button behind the board closes the view, while the board and picture
 * stop touches meant for them from reaching it.
 */
#include "game/dungeon/panels/PicturePanel.h"

#include "engine/core/action.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr const char* kBackground = "img/bg/bg00.png";
constexpr const char* kBoard = "img/icon/btKataShelf.png";
constexpr int kPanelZ = 1111;
constexpr float kOpenScale = 0.0001f;
constexpr double kGrowSeconds = 0.1;
constexpr int kBackgroundZ = 0, kPictureZ = 1;

}  // namespace

void PicturePanel::show(const std::string& picture) {
  engine::Layer* scene = shared_.scene.get();
  if (!scene) return;
  const float W = shared_.W, H = shared_.H;
  auto panel = engine::make<engine::Layer>();
  panel->setName(names::kPicture);
  scene->addChild(panel, kPanelZ);
  panel->setScale(kOpenScale);
  // Scaling the layer scales its children too, so the parts below are laid out at their final size
  // and grow together.
  panel->runAction(engine::scaleTo(kGrowSeconds, 1, engine::Easing::Out));

  auto background = shared_.makeButton(kBackground);
  layout::stretchTo(*background, W, H);
  background->setAnchor(0.5f, 0.5f);
  background->setPosition(0.5f * W, 0.5f * H);
  background->setTag(kTagClose);
  background->setName(names::kPicture);
  panel->addChild(background, kBackgroundZ);

  // The board and the picture take touches so that only the space around them closes the view.
  auto board = shared_.makeButton(kBoard);
  board->setFocusable(false);  // a plank to scroll by, not to press
  // With W at 1000 the board is 950 wide and the picture 800, which leaves 75 of board showing on
  // either side.
  board->setScale(layout::scaleForWidth(*board, 0.95f * W));
  board->setAnchor(0.5f, 0.5f);
  board->setPosition(0.5f * W, 0.5f * H);
  panel->addChild(board, kPictureZ);

  auto enlarged = shared_.makeButton(picture);
  enlarged->setScale(layout::scaleForWidth(*enlarged, 0.8f * W));
  enlarged->setAnchor(0.5f, 0.5f);
  enlarged->setPosition(board->position());
  panel->addChild(enlarged, kPictureZ);
}

}  // namespace dungeon

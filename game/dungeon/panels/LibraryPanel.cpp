/*
 * Builds the collection anew at each opening: the container is emptied, the unlocked pictures are
 * read from the save and laid out as cells, and a scroll view is put over them. The rows are not
 * made here in one go; ScrolledRows is given a callback and asks addRow for a row's parts. That
 * callback works from the cells and measures kept in the members, so these must be set before the
 * rows start to follow the view.
 */
#include "game/dungeon/panels/LibraryPanel.h"

#include <cmath>

#include "engine/core/action.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/scroll_view.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/PanelButtons.h"
#include "game/dungeon/shared/PanelText.h"
#include "game/rules/LibraryOrder.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr const char* kBackground = "img/bg/bgB80.png";
constexpr const char* kBoard = "img/icon/btKataShelf.png";
constexpr double kGrowSeconds = 0.1;

constexpr int kFewestCells = 10;
constexpr int kCellsPerRow = 2;
constexpr float kViewWidthShare = 0.95f, kViewHeightShare = 0.8f;
constexpr float kShortInnerHeightShare = 0.96f;  // of H, for a library of no more than the fewest cells
constexpr float kPictureShare = 0.9f;            // of the cell's width

constexpr int kCloseZ = 2, kTitleZ = 2, kScrollZ = 3, kCellZ = 2;
constexpr int kTitleSize = 35;

}  // namespace

void LibraryPanel::open() {
  engine::Layer* container = container_.get();
  if (!container) return;
  if (container->name() == names::kUnbuilt) container->setName(names::kLibrary);
  container->removeAllChildren();
  // These rows belong to the scroll view that was just removed with the other children, so they
  // are let go before a new view is made.
  rows_.reset();
  container->runAction(engine::scaleTo(kGrowSeconds, 1, engine::Easing::Out));
  container->setVisible(true);

  const float W = shared_.W, H = shared_.H;
  auto background = shared_.makeButton(kBackground);
  layout::stretchTo(*background, W, H);
  background->setAnchor(0, 0);
  background->setPosition(0, 0);
  container->addChild(background);
  container->addChild(shared_.makeCloseArrow(container->name(), kTagHide), kCloseZ);

  const std::vector<std::string> unlocked = splitList(load(keys::library));
  // The title and the inner height count the unlocked pictures, not the cells, since cells can
  // also be empty places on the shelf.
  const int u = static_cast<int>(unlocked.size());
  auto title =
      makeLabel(formatText("%s (%d/%d)", textOf("collection").c_str(), u, libraryPictureCount()), kTitleSize);
  title->setTextColor(kYellow);
  title->setAnchor(0.5f, 1);
  // The coin counter stays over the collection.
  const TitlePlace place = titleClearOfCoins(shared_.coinLabel(), W, 0.45f * W);
  title->setPosition(place.x, H - 3);
  title->setScale(fitScale(*title, place.width));
  container->addChild(title, kTitleZ);

  cellWidth_ = kViewWidthShare * W / kCellsPerRow;
  const engine::Size board = engine::loadPicture(kBoard)->designSize();
  // A row is as high as a board scaled to the cell's width, so boards follow each other without
  // gaps. A picture without width gives rows of height 0 instead of a division by zero.
  rowHeight_ = board.width > 0 ? cellWidth_ * board.height / board.width : 0;
  cells_ = libraryCells(unlocked, kFewestCells);
  // Rounded up, so that an odd last cell gets a row: 11 cells make (11 + 2 - 1) / 2 = 6 rows.
  const int rowCount = (static_cast<int>(cells_.size()) + kCellsPerRow - 1) / kCellsPerRow;
  // Up to ten pictures get a fixed 0.96 H, still more than the view's 0.8 H. Beyond that the
  // height follows the rows: 11 pictures give ceil(5.5) = 6 row heights. Dividing by 2.0 keeps the
  // half that an integer division would drop before the rounding.
  inner_ = {kViewWidthShare * W, u <= kFewestCells ? kShortInnerHeightShare * H
                                                   : static_cast<float>(std::ceil(u / 2.0)) * rowHeight_};

  auto view = engine::make<engine::ScrollView>(engine::Size{kViewWidthShare * W, kViewHeightShare * H});
  view->setAnchor(0.5f, 0);
  view->setPosition(0.5f * W, 0);
  view->setBounceEnabled(true);
  view->setTouchEnabled(true);
  view->setInnerSize(inner_);
  container->addChild(view, kScrollZ);
  // The callback holds this panel's address and reads its members whenever a row is asked for, not
  // just during this call, so they must stay unchanged while the view is in use.
  rows_ = ScrolledRows::follow(*view, rowHeight_, rowCount,
                               [this](int row, const ScrolledRows::AddPart& add) { addRow(row, add); });
}

void LibraryPanel::addRow(int row, const ScrolledRows::AddPart& add) const {
  // The second bound ends an unfilled last row: with 11 cells, row 5 covers cells 10 and 11 but
  // stops after 10.
  for (int j = row * kCellsPerRow; j < (row + 1) * kCellsPerRow && j < static_cast<int>(cells_.size()); ++j) {
    // Columns are centred at a quarter and three quarters of the inner width. Heights count from
    // the bottom, so row 0 lies half a row below the inner top and later rows go down from there.
    const engine::Vec2 centre{(j % kCellsPerRow == 0 ? 0.25f : 0.75f) * inner_.width,
                              inner_.height - rowHeight_ * (static_cast<float>(row) + 0.5f)};
    auto board = shared_.makeButton(kBoard);
    board->setFocusable(false);  // a plank to scroll by, not to press
    board->setScale(layout::scaleForWidth(*board, cellWidth_));
    board->setAnchor(0.5f, 0.5f);
    board->setPosition(centre);
    add(board, kCellZ);
    // An empty cell keeps its bare board, which is how a small collection still shows a shelf.
    if (cells_[j].empty()) continue;
    auto picture = shared_.makeButton(cells_[j]);
    picture->setScale(layout::scaleForWidth(*picture, kPictureShare * cellWidth_));
    picture->setAnchor(0.5f, 0.5f);
    picture->setPosition(centre);
    picture->setTag(kTagLibraryKatana);
    // The button's name is the picture's path, so whoever handles the touch can tell which picture
    // to show.
    picture->setName(cells_[j]);
    add(picture, kCellZ);
  }
}

}  // namespace dungeon

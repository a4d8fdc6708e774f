/*
 * Builds the panel where a katana is picked for the tower run, and keeps the pick in chosen_.
 * build reads the owned katanas into katanas_, then lays out a scrolling list with a start button
 * and the pick's numbers, or a notice with a way back when none is readable. The shelf and picture
 * buttons carry their katana's id as their name; select looks that name up in katanas_, moves the
 * frame, rewrites the numbers and replaces the pick. build therefore has to come before select.
 */
#include "game/tower/KatanaChoicePanel.h"

#include <algorithm>

#include "engine/ui/scroll_view.h"
#include "game/rules/KatanaRecords.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"
#include "game/tower/KatanaGlow.h"
#include "game/tower/PanelButton.h"

namespace tower {

namespace {

constexpr int kPanelZ = 99;
constexpr const char* kBackdropPicture = "img/bg/bgB80.png";
constexpr const char* kStartPicture = "img/icon/btArr.png";
constexpr const char* kShelfPicture = "img/icon/btKataShelf.png";
constexpr const char* kFramePicture = "img/icon/btSelect.png";
constexpr const char* kNumbersName = "lbKata";
constexpr float kStartHeight = 0.12f;  // of H
constexpr float kStartInset = 5;
constexpr int kStartZ = 10, kStartTextZ = 13, kStartTextSize = 15;
constexpr float kStartTextWidth = 0.95f;        // of the button's
constexpr engine::Size kListShare{0.5f, 0.8f};  // of W and H
constexpr engine::Vec2 kListCorner{5, 3};
constexpr int kListZ = 3, kFrameZ = 5;
constexpr float kShortListHeight = 0.96f;  // of H, while four rows or fewer fill less
constexpr std::size_t kRowsInView = 4;
constexpr float kPictureWidth = 0.9f;               // of the list's
constexpr engine::Vec2 kNumbersPoint{0.55f, 0.5f};  // of W and H, its left middle
constexpr int kNumbersSize = 23;
constexpr float kNumbersWidth = 0.435f;  // of W
constexpr int kNoKatanaSize = 20;
constexpr float kNoKatanaWidth = 0.8f;           // of W
constexpr engine::Vec2 kBackPoint{0.5f, 0.25f};  // of W and H
constexpr int kBackTextSize = 23;

std::string text(const char* key) {
  return Languages::current().textForKey(key);
}

}  // namespace

// Keeps the stored order. A bad entry is left out without stopping the rest, so the result can be
// shorter than the stored list, or empty.
std::vector<KatanaRecord> KatanaChoicePanel::readableKatanas() {
  std::vector<KatanaRecord> katanas;
  for (const std::string& id : splitList(load(keys::ownedKatanas))) {
    if (id.empty()) continue;
    std::optional<KatanaRecord> katana = KatanaRecord::read(id, "offering a katana");
    if (!katana) continue;
    // A row is drawn from the picture, so a record without one cannot be offered.
    if (katana->image.empty()) {
      logBadRecord(kLogTag, "offering a katana", id, "has no picture");
      continue;
    }
    katanas.push_back(std::move(*katana));
  }
  return katanas;
}

void KatanaChoicePanel::build(engine::Node& parent) {
  const float W = run_.W, H = run_.H;
  auto layer = engine::make<engine::Layer>();
  parent.addChild(layer, kPanelZ);
  // Set before the empty case below, because sayNoKatana adds its children through this handle.
  layer_ = layer;

  auto backdrop = engine::make<engine::Sprite>(kBackdropPicture);
  backdrop->setAnchor(0, 0);
  backdrop->setPosition(0, 0);
  layout::stretchTo(*backdrop, W, H);
  layer->addChild(backdrop, 0);

  katanas_ = readableKatanas();
  // Leaving here skips the start button, so this panel offers no start without a katana.
  if (katanas_.empty()) {
    sayNoKatana();
    return;
  }

  auto start = run_.makeButton(kStartPicture);
  start->setScale(layout::scaleForHeight(*start, kStartHeight * H));
  start->setAnchor(0.5f, 0.5f);
  // The anchor is the centre, so half the shown size plus the inset keeps the button 5 units from
  // the right and top edges. The scale has to be set first.
  start->setPosition(W - 0.5f * layout::shownWidth(*start) - kStartInset,
                     H - 0.5f * layout::shownHeight(*start) - kStartInset);
  start->setTag(kStartRun);
  layer->addChild(start, kStartZ);
  auto go = makeLabel(text("go"), kStartTextSize);
  // The words are the button's child, so they are placed and fitted in its unscaled size.
  const engine::Size face = start->contentSize();
  go->setPosition(0.5f * face.width, 0.5f * face.height);
  go->setScale(fitScale(*go, kStartTextWidth * face.width));
  start->addChild(go, kStartTextZ);

  const engine::Size view{kListShare.width * W, kListShare.height * H};
  auto list = engine::make<engine::ScrollView>(view);
  list->setName(kListName);
  list->setAnchor(0, 0);
  list->setPosition(kListCorner);
  list->setBounceEnabled(true);
  layer->addChild(list, kListZ);

  // A row is as high as a shelf scaled to the list's width.
  const engine::Size shelf = engine::loadPicture(kShelfPicture)->designSize();
  // A 400 by 100 shelf in a view 200 wide gives rows 50 high. A shelf without width gives 0
  // instead of a division by zero.
  const float row = shelf.width > 0 ? view.width * shelf.height / shelf.width : 0;
  // Five rows of 50 give an inner height of 250; up to four take the fixed share of H instead.
  const float inner =
      katanas_.size() > kRowsInView ? row * static_cast<float>(katanas_.size()) : kShortListHeight * H;
  list->setInnerSize({view.width, inner});
  // Heights count from the bottom, so the first katana gets the highest centre: with an inner
  // height of 250 and rows of 50, the centres run 225, 175, 125, 75, 25.
  for (std::size_t i = 0; i < katanas_.size(); ++i) {
    addRow(*list, katanas_[i], {0.5f * view.width, inner - 0.5f * row - row * static_cast<float>(i)},
           view.width);
  }
  // Starts on the first row, matching the pick made below. As a child of the list it scrolls with
  // the rows, and its z of 5 puts it above their shelves and pictures.
  auto frame = engine::make<engine::Sprite>(kFramePicture);
  frame->setAnchor(0.5f, 0.5f);
  layout::stretchTo(*frame, view.width, row);
  frame->setPosition(0.5f * view.width, inner - 0.5f * row);
  list->addChild(frame, kFrameZ);
  frame_ = frame;

  auto numbers = makeLabel("", kNumbersSize);
  numbers->setName(kNumbersName);
  numbers->setAnchor(0, 0.5f);
  numbers->setPosition(kNumbersPoint.x * W, kNumbersPoint.y * H);
  layer->addChild(numbers, kStartZ);
  // showNumbers writes through this handle and does nothing while it is empty, so it is set before
  // the call.
  numbers_ = numbers;
  showNumbers(katanas_.front());
  // The first katana counts as picked from the start, so there is a choice even if no row is
  // tapped.
  chosen_ = katanas_.front();
}

void KatanaChoicePanel::addRow(engine::ScrollView& rows, const KatanaRecord& katana, engine::Vec2 centre,
                               float width) {
  // Both the shelf and the picture on it choose the katana, so both carry its id.
  auto shelf = run_.makeButton(kShelfPicture);
  shelf->setScale(layout::scaleForWidth(*shelf, width));
  shelf->setAnchor(0.5f, 0.5f);
  shelf->setPosition(centre);
  shelf->setTag(kChooseKatana);
  shelf->setName(katana.id);
  rows.addChild(shelf, 0);

  auto picture = run_.makeButton(katana.image);
  picture->setScale(layout::scaleForWidth(*picture, kPictureWidth * width));
  picture->setAnchor(0.5f, 0.5f);
  picture->setPosition(centre);
  picture->setTag(kChooseKatana);
  picture->setName(katana.id);
  addKatanaGlow(*picture, katana, run_.W);
  rows.addChild(picture, 1);
}

// The sender may be a shelf or the picture on it. Both stand at the row's centre, so either
// position suits the frame.
void KatanaChoicePanel::select(const engine::Button& sender) {
  const auto found = std::find_if(katanas_.begin(), katanas_.end(),
                                  [&](const KatanaRecord& katana) { return katana.id == sender.name(); });
  // A name that is not in the list leaves the frame, the numbers and the earlier pick as they
  // were.
  if (found == katanas_.end()) return;
  if (frame_) frame_->setPosition(sender.position());
  showNumbers(*found);
  chosen_ = *found;
  if (run_.statusLabel) {
    // A fresh katana has all its hit points, so the same value fills both places, as in 80/80. The
    // label is prepared here but stays hidden.
    run_.statusLabel->setText(formatText("%s: %d/%d", text("hp").c_str(), found->hp, found->hp));
    run_.statusLabel->setVisible(false);
  }
}

void KatanaChoicePanel::showNumbers(const KatanaRecord& katana) {
  if (!numbers_) return;
  numbers_->setText(
      formatText("%s: %d \n%s: %d", text("hp").c_str(), katana.hp, text("dame").c_str(), katana.damage));
  // Back to full size first, so the fit does not start from the scale the previous katana's
  // numbers left.
  numbers_->setScale(1);
  numbers_->setScale(fitScale(*numbers_.get(), kNumbersWidth * run_.W));
}

// Needs layer_ to be set already, as build does before calling it.
void KatanaChoicePanel::sayNoKatana() {
  auto none = makeLabel(text("noKataTw"), kNoKatanaSize);
  none->setTextColor(kYellow);
  none->setPosition(0.5f * run_.W, 0.5f * run_.H);
  none->setScale(fitScale(*none, kNoKatanaWidth * run_.W));
  layer_->addChild(none, kStartZ);

  // The way back, on the panel itself: it acts as the back arrow does while choosing.
  addPanelButton(*layer_.get(), run_, kBackArrow, text("back"), kBackTextSize, kBackPoint);
}

// The layer is hidden, not removed, so the list and the pick stay as they are. Before build there
// is no layer and nothing happens.
void KatanaChoicePanel::hide() {
  if (layer_) layer_->setVisible(false);
}

}  // namespace tower

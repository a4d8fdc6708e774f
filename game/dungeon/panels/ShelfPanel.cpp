/*
 * Shows the owned katanas as rows of a scrolling list. An opening clears the container, reads the
 * records into a vector, sizes the list by their count and hands ScrolledRows a callback that
 * builds a row when it is asked for. Because rows can be built long after the opening, the vector
 * and the inner height must stay unchanged while the row helper lives. A press takes the katana's
 * id from the button's name, passes it to the detail callback and shrinks the shelf away.
 */
#include "game/dungeon/panels/ShelfPanel.h"

#include "engine/core/action.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/scroll_view.h"
#include "game/dungeon/panels/KatanaParts.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/PanelButtons.h"
#include "game/dungeon/shared/PanelText.h"
#include "game/rules/GemRecord.h"
#include "game/rules/KatanaRecords.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr const char* kOperation = "showing the shelf";
constexpr const char* kBackground = "img/bg/bgB80.png";
constexpr const char* kBoard = "img/icon/btKataShelf.png";
constexpr const char* kNoKatanaPicture = "img/help/h12.png";

constexpr float kOpenScale = 0.001f;
constexpr double kGrowSeconds = 0.1;
constexpr float kHideScale = 0.01f;
constexpr double kHideSeconds = 0.1;

constexpr float kViewShare = 0.8f;    // of H
constexpr float kRowShare = 0.2f;     // of H
constexpr int kRowsInView = 4;        // a shorter shelf keeps the view's height
constexpr float kItemShare = 0.8f;    // of W
constexpr float kPlankInset = 0.06f;  // of the plank: its frame and rivets
// The level ends before the plank's right peg, in the room the numbers leave it (of the plank).
constexpr float kLevelRight = 0.795f, kLevelWidth = 0.16f;

// The order within a row is board 2, gems 3, picture 4, then texts and mark 5. These numbers
// belong to the list's children and do not compete with the container's own.
constexpr int kCloseZ = 2, kScrollZ = 3, kNoKatanaTextZ = 33, kNoKatanaPictureZ = 3;
// The deployed mark lies over the picture, which would hide it.
constexpr int kBoardZ = 2, kPictureZ = 4, kTextZ = 5, kGemZ = 3, kMarkZ = 5;
constexpr int kTextSize = 13, kNoKatanaTextSize = 25, kMarkSize = 23;
constexpr std::uint8_t kMarkOpacity = 158;
// Thin white text on the wooden board reads only with a shadow.
constexpr engine::Vec2 kTextShadow{1.5f, -1.5f};

}  // namespace

void ShelfPanel::open() {
  engine::Layer* container = container_.get();
  if (!container) return;
  container->removeAllChildren();
  // The helper of the last opening is dropped before readKatanas replaces the records, since its
  // callback indexes them by row.
  rows_.reset();
  container->setName(names::kShelf);
  container->setScale(kOpenScale);
  container->runAction(engine::scaleTo(kGrowSeconds, 1, engine::Easing::Out));
  container->setVisible(true);
  readKatanas();

  const float W = shared_.W, H = shared_.H;
  const int n = static_cast<int>(katanas_.size());
  auto view = engine::make<engine::ScrollView>(engine::Size{W, kViewShare * H});
  view->setName(names::kShelfList);
  view->setAnchor(0.5f, 0.5f);
  view->setPosition(0.5f * W, 0.5f * H);
  view->setBounceEnabled(true);
  view->setTouchEnabled(true);
  // Four rows of 0.2 H fill the view's 0.8 H exactly, so the height grows without a jump: 4
  // katanas give 0.8 H, 6 give 1.2 H.
  innerHeight_ = n > kRowsInView ? n * kRowShare * H : kViewShare * H;
  view->setInnerSize({W, innerHeight_});
  container->addChild(view, kScrollZ);

  auto background = shared_.makeButton(kBackground);
  layout::stretchTo(*background, W, H);
  background->setAnchor(0, 0);
  background->setPosition(0, 0);
  container->addChild(background);
  container->addChild(shared_.makeCloseArrow(names::kShelf, kTagHide), kCloseZ);

  // The background and close arrow are already in place, so an empty shelf can still be closed.
  // Returning here leaves rows_ null, which builtRowCount reports as 0.
  if (n == 0) {
    showNoKatana(*container);
    return;
  }
  rows_ = ScrolledRows::follow(*view, kRowShare * H, n,
                               [this](int row, const ScrolledRows::AddPart& add) { addRow(row, add); });
}

void ShelfPanel::readKatanas() {
  katanas_.clear();
  KatanaRecords& records = KatanaRecords::current();
  // Old records completed here are written together.
  SaveStore::Transaction writes(currentSaveStore());
  // A row's index counts the records that could be read, not the ids in the list: five ids with
  // one unreadable give rows 0 to 3.
  for (const std::string& id : splitList(load(keys::ownedKatanas))) {
    std::optional<KatanaRecord> katana = KatanaRecord::read(id, kOperation);
    if (!katana) continue;
    // This must run before the record is moved into the vector. A record completed just now is
    // marked so that its effect stays hidden for this opening.
    const bool completed = records.completeEffect(*katana);
    katanas_.push_back({std::move(*katana), !completed});
  }
}

void ShelfPanel::showNoKatana(engine::Layer& container) const {
  const float W = shared_.W, H = shared_.H;
  auto label = makeLabel(textOf("sMKata"), kNoKatanaTextSize);
  label->setPosition(0.5f * W, 0.5f * H);
  label->setScale(fitScale(*label, 0.9f * W));
  container.addChild(label, kNoKatanaTextZ);

  auto help = engine::make<engine::Sprite>(kNoKatanaPicture);
  help->setScale(layout::scaleForWidth(*help, 0.8f * W));
  help->setAnchor(0.5f, 0.5f);
  help->setPosition(0.5f * W, 0.35f * H);
  container.addChild(help, kNoKatanaPictureZ);
}

void ShelfPanel::addRow(int index, const ScrolledRows::AddPart& add) const {
  const KatanaRecord& katana = katanas_[index].record;
  const std::string& id = katana.id;
  const float W = shared_.W, H = shared_.H;
  const float r = kRowShare * H, w = kItemShare * W, Wi = W;
  // The row's top edge, with y growing upwards from the bottom of the inner area. With H = 1000
  // and 6 katanas, r is 200 and the height 1200, so row 0 hangs from 1200 and row 5 from 200,
  // ending at 0. With 2 katanas the height stays 800 and the free room is left at the bottom.
  const float t = innerHeight_ - index * r;

  auto board = shared_.makeButton(kBoard);
  board->setFocusable(false);  // a plank to scroll by, not to press
  layout::stretchTo(*board, w, r);
  board->setAnchor(0, 1);
  board->setPosition(0.1f * Wi, t);
  add(board, kBoardZ);

  auto picture = shared_.makeButton(katana.image);
  picture->setScale(layout::scaleForWidth(*picture, 0.85f * w));
  picture->setAnchor(0.5f, 1);
  picture->setPosition(0.5f * Wi, t - 0.035f * r);
  picture->setTag(kTagShelfKatana);
  // The name carries the katana's id to press, which reads nothing else from the button.
  picture->setName(id);

  auto numbers = makeLabel(
      formatText("%s: %d  %s: %d", textOf("dame").c_str(), katana.damage, textOf("hp").c_str(), katana.maxHp),
      kTextSize);
  // On the plank, clear of its frame and the rivets in its corners.
  numbers->setAnchor(0, 0);
  numbers->setPosition(0.1f * Wi + kPlankInset * w, t - r + kPlankInset * r);
  numbers->setName(formatText("lbDetail%d", index));
  numbers->enableShadow(engine::kBlack, kTextShadow);
  // The width limit keeps the two texts apart. The numbers start at 0.148 W and may reach 0.598 W;
  // the level ends at 0.736 W and is at most 0.128 W wide, so it starts no further left than 0.608
  // W.
  numbers->setScale(fitScale(*numbers, 0.45f * W));
  add(numbers, kTextZ);

  auto level = makeLabel(formatText("%s: %d", textOf("level").c_str(), katana.level), kTextSize);
  level->setAnchor(1, 0);
  level->setPosition(0.1f * Wi + kLevelRight * w, t - r + kPlankInset * r);
  level->setName(formatText("LbUpCost%d", index));
  level->enableShadow(engine::kBlack, kTextShadow);
  level->setScale(fitScale(*level, kLevelWidth * w));
  add(level, kTextZ);

  // The gems are placed from the picture's position and shown height, so this call has to follow
  // its scaling and positioning.
  addGems(katana, *picture, add);
  const std::optional<std::string> effect = katana.effectFile();
  // The effect needs three things: a record that was not completed during this opening, at least
  // one gem, and an effect file.
  if (katanas_[index].effectShown && !katana.gems.empty() && effect)
    attachEffect(*picture, *effect, EffectFit::Shelf, W);
  add(picture, kPictureZ);

  // The callback may be unset, in which case no row gets a mark.
  if (shared_.placementOf && shared_.placementOf(id)) {
    auto mark = makeLabel(textOf("deloyed"), kMarkSize);
    mark->setTextColor(kRed);
    mark->setOpacity(kMarkOpacity);
    mark->setAnchor(0.5f, 0);
    mark->setPosition(0.585f * Wi, t - 0.85f * r);
    mark->setScale(fitScale(*mark, 0.25f * W));
    add(mark, kMarkZ);
  }
}

void ShelfPanel::addGems(const KatanaRecord& katana, const engine::Node& picture,
                         const ScrolledRows::AddPart& add) const {
  const float W = shared_.W;
  // Counts the gems placed rather than those listed, so an unreadable gem leaves no gap. One step
  // is 1.35 times a width of 0.035 W, which puts the first three at 0.358 W, about 0.405 W and
  // about 0.453 W.
  int k = 0;
  for (const std::string& gemId : katana.gems) {
    const std::optional<GemRecord> gem = GemRecord::read(gemId, kOperation);
    if (!gem) continue;
    auto face = shared_.makeButton(gem->image);
    face->setScale(layout::scaleForWidth(*face, 0.035f * W));
    face->setAnchor(0, 1);
    face->setPosition(0.358f * W + k * 1.35f * layout::shownWidth(*face),
                      picture.position().y - 0.58f * layout::shownHeight(picture));
    add(face, kGemZ);
    ++k;
  }
}

PressResult ShelfPanel::press(engine::Button& button) {
  // There is no check of the tag, so the button must be a katana picture. The id is copied to stay
  // valid through the callback.
  const std::string id = button.name();
  if (shared_.showKatanaDetail) shared_.showKatanaDetail(id);
  if (engine::Layer* container = container_.get()) {
    // Hiding comes after the shrinking in the sequence, or the animation would not be seen. The
    // rows are kept until the next opening clears them.
    container->runAction(
        engine::sequence({engine::scaleTo(kHideSeconds, kHideScale, engine::Easing::In), engine::hide()}));
  }
  // Set after the detail callback has returned, so that callback has to use its argument and not
  // this field.
  shared_.selectedKatana = id;
  return PressResult::Plain;
}

}  // namespace dungeon

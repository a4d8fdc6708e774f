/*
 * Keeps two lists in step: the stacks as handed over, and how many gems of each are left to take.
 * The constructor fills both, sizes the view and gives addRow to ScrolledRows as the builder of
 * single rows. takeOne lowers the number first and then updates whatever widgets of that stack the
 * view holds, so a row built later shows the right count too.
 */
#include "game/dungeon/panels/GemGrid.h"

#include <algorithm>

#include "game/save/RecordFields.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr int kButtonZ = 2, kCountZ = 3;

}  // namespace

// Counts cells from the top left while y grows upward: with 5 columns, index 7 is row 1, column 2,
// so it sits at firstX + 2 * stepX and 1.5 * stepY below innerHeight.
engine::Vec2 GemGridShape::centreOf(int index) const {
  const int row = index / columns, column = index % columns;
  return {firstX + column * stepX, innerHeight - (row + 0.5f) * stepY};
}

// listed / 5 is a whole-number division: 12 listed gems add 2 * 0.13H to 0.8H, 1.06H in all, which
// is more than the 0.71H that 3 rows of stacks take.
GemGridShape bagGridShape(float W, float H, int listed, int stacks) {
  const float cw = 0.085f * W, ch = 0.13f * H;
  GemGridShape shape{5, cw, 0.15f * W, 1.825f * cw, 1.825f * ch, 0};
  const float grown = 0.8f * H + ch * static_cast<float>(listed / 5);
  shape.innerHeight = std::max(grown, shape.rowCount(stacks) * shape.stepY);
  return shape;
}

GemGridShape combineGridShape(float W, float H, int listed, int stacks) {
  const float cw = 0.085f * 0.85f * W, ch = 0.13f * 0.85f * H;
  GemGridShape shape{4, cw, 0.08f * W, 1.525f * cw, 1.585f * ch, 0};
  // The growth step 0.1105H equals ch, and the floor of 0.8H holds up to 31 listed gems, as 7 *
  // 0.1105H is only 0.77H.
  const float grown = std::max(0.8f * H, 0.1105f * H * static_cast<float>(listed / 4));
  shape.innerHeight = std::max(grown, shape.rowCount(stacks) * shape.stepY);
  return shape;
}

GemGrid::GemGrid(const DungeonShared& shared, engine::ScrollView& view, GemGridShape shape,
                 std::vector<GemStack> stacks, int tag, NameOf nameOf)
    : shared_(shared),
      view_(std::static_pointer_cast<engine::ScrollView>(view.shared_from_this())),
      shape_(shape),
      stacks_(std::move(stacks)),
      tag_(tag),
      nameOf_(std::move(nameOf)) {
  // left_ runs parallel to stacks_ and is filled before the rows are followed, because addRow
  // reads it by the same index.
  for (const GemStack& stack : stacks_) left_.push_back(stack.count);
  view.setInnerSize({view.viewSize().width, shape_.innerHeight});
  rows_ = ScrolledRows::follow(view, shape_.stepY, shape_.rowCount(static_cast<int>(stacks_.size())),
                               [this](int row, const ScrolledRows::AddPart& add) { addRow(row, add); });
}

const GemStack* GemGrid::stackOf(const std::string& kind) const {
  for (const GemStack& stack : stacks_) {
    if (stack.kind() == kind) return &stack;
  }
  return nullptr;
}

bool GemGrid::takeOne(const std::string& kind) {
  const GemStack* stack = stackOf(kind);
  if (!stack) return false;
  const std::size_t index = static_cast<std::size_t>(stack - stacks_.data());
  if (left_[index] < 1) return false;
  const int left = --left_[index];
  engine::ScrollView* view = view_.get();
  if (!view) return true;
  // The stack's row is in view: it was just touched.
  if (auto* count = dynamic_cast<engine::Label*>(view->childByName(kind))) {
    count->setTag(left);
    count->setText(formatText("%d", left));
  }
  if (auto* button = dynamic_cast<engine::Button*>(view->childByName(nameOf_(*stack)))) {
    button->setEnabled(left > 0);
  }
  return true;
}

void GemGrid::addRow(int row, const ScrolledRows::AddPart& add) const {
  const int first = row * shape_.columns;
  const int last = std::min<int>(first + shape_.columns, static_cast<int>(stacks_.size()));
  for (int i = first; i < last; ++i) {
    const GemStack& stack = stacks_[i];
    auto button = shared_.makeButton(stack.picture);
    button->setScale(layout::scaleForWidth(*button, shape_.cellWidth));
    button->setPosition(shape_.centreOf(i));
    button->setTag(tag_);
    button->setName(nameOf_(stack));
    button->setEnabled(left_[i] > 0);

    auto count = makeLabel(formatText("%d", left_[i]), 13);
    count->setName(stack.kind());
    count->setTag(left_[i]);
    count->setPosition(button->position() +
                       engine::Vec2{0.5f * layout::shownWidth(*button), 0.5f * layout::shownHeight(*button)});
    add(button, kButtonZ);
    add(count, kCountZ);
  }
}

}  // namespace dungeon

#include "engine/core/focus_ring.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/touch_router.h"
#include "engine/gfx/render_target.h"

namespace engine {
namespace {

Node* scrollViewAround(const Node& node) {
  for (Node* p = node.parent(); p; p = p->parent())
    if (p->takesOverDrags()) return p;
  return nullptr;
}

bool isWithin(const Node* node, const Node* ancestor) {
  for (const Node* n = node; n; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

Vec2 clampInto(Vec2 p, const Rect& r) {
  return {std::clamp(p.x, r.minX(), r.maxX()), std::clamp(p.y, r.minY(), r.maxY())};
}

// Whether a touch would reach the node: at its centre, or for a row of a scroll view at the
// nearest point of the view, where the view (or a row in it) must be what the touch finds.
bool coversScreen(const Node& node, const Rect& screen) {
  Rect box = node.worldBox();
  return box.size.width >= 0.98f * screen.size.width && box.size.height >= 0.98f * screen.size.height;
}

bool isReachable(Node& root, Node& node, const Rect& screen) {
  Vec2 at = node.worldBox().center();
  Node* scroller = scrollViewAround(node);
  if (scroller) at = clampInto(at, scroller->worldBox().intersection(screen));
  if (!screen.contains(at)) return false;
  for (const NodePtr& claimant : TouchRouter::claimantsAt(root, at)) {
    if (!claimant->hitTest(at)) continue;
    return isWithin(claimant.get(), scroller ? scroller : &node);
  }
  return false;
}

void gather(Node& node, std::vector<NodePtr>& out) {
  if (!node.isVisible() || node.opacity() == 0) return;
  if (node.takesFocus()) out.push_back(node.self());
  for (const auto& child : node.children()) gather(*child, out);
}

// The focusable nodes in drawing order, back to front. A button over the whole screen is a
// backdrop unless nothing else can be pressed (a page turned by a tap anywhere).
std::vector<NodePtr> focusableInDrawingOrder(Node& root, const Rect& screen) {
  std::vector<NodePtr> all, reachable, wholeScreen;
  gather(root, all);
  for (auto& node : all)
    if (isReachable(root, *node, screen))
      (coversScreen(*node, screen) ? wholeScreen : reachable).push_back(node);
  return reachable.empty() ? wholeScreen : reachable;
}

// Two nodes share a row when their centres are closer in height than half the shorter one.
bool sameRow(const Rect& a, const Rect& b) {
  return std::fabs(a.center().y - b.center().y) <= std::min(a.size.height, b.size.height) / 2;
}

// Sorts into rows from the top, each row from the left.
template <class T, class BoxOf>
void sortIntoRows(std::vector<T>& items, BoxOf boxOf) {
  std::stable_sort(items.begin(), items.end(),
                   [&](const T& a, const T& b) { return boxOf(a).center().y > boxOf(b).center().y; });
  // Each row starts at its highest item.
  auto rowStart = items.begin();
  while (rowStart != items.end()) {
    Rect leader = boxOf(*rowStart);
    auto rowEnd = std::find_if(rowStart, items.end(), [&](const T& n) { return !sameRow(leader, boxOf(n)); });
    std::stable_sort(rowStart, rowEnd,
                     [&](const T& a, const T& b) { return boxOf(a).center().x < boxOf(b).center().x; });
    rowStart = rowEnd;
  }
}

// A scroll view's rows are read where the view stands, in their own order, wherever it is
// scrolled to; every other node where it stands.
void sortIntoReadingOrder(std::vector<NodePtr>& nodes) {
  struct Item {
    Rect box;
    std::vector<NodePtr> nodes;
  };
  std::vector<Item> items;
  std::map<Node*, std::size_t> itemOfScroller;
  for (NodePtr& node : nodes) {
    Node* scroller = scrollViewAround(*node);
    if (!scroller) {
      items.push_back({node->worldBox(), {node}});
      continue;
    }
    auto [at, added] = itemOfScroller.emplace(scroller, items.size());
    if (added) items.push_back({scroller->worldBox(), {}});
    items[at->second].nodes.push_back(node);
  }
  sortIntoRows(items, [](const Item& item) { return item.box; });
  nodes.clear();
  for (Item& item : items) {
    sortIntoRows(item.nodes, [](const NodePtr& n) { return n->worldBox(); });
    nodes.insert(nodes.end(), item.nodes.begin(), item.nodes.end());
  }
}

// Which row each node of a reading order is in, counting from 0 at the top; a scroll view's rows
// are rows of their own.
std::vector<std::size_t> rowsOf(const std::vector<NodePtr>& order) {
  std::vector<std::size_t> rows(order.size(), 0);
  std::size_t leader = 0;
  for (std::size_t i = 1; i < order.size(); ++i) {
    bool joins = scrollViewAround(*order[leader]) == scrollViewAround(*order[i]) &&
                 sameRow(order[leader]->worldBox(), order[i]->worldBox());
    rows[i] = joins ? rows[i - 1] : rows[i - 1] + 1;
    if (!joins) leader = i;
  }
  return rows;
}

NodePtr layerOf(Node& node) {
  for (Node* p = node.parent(); p; p = p->parent())
    if (dynamic_cast<Layer*>(p)) return p->self();
  return nullptr;
}

bool contains(const std::vector<NodePtr>& order, const NodePtr& node) {
  return node && std::find(order.begin(), order.end(), node) != order.end();
}

}  // namespace

std::vector<NodePtr> FocusRing::focusOrder(Node& root, const Rect& screen) {
  std::vector<NodePtr> order = focusableInDrawingOrder(root, screen);
  sortIntoReadingOrder(order);
  return order;
}

std::size_t FocusRing::step(const std::vector<NodePtr>& order, std::size_t from, Direction direction) {
  const std::size_t count = order.size();
  if (count == 0 || from >= count) return 0;
  if (direction == Direction::Left) return (from + count - 1) % count;
  if (direction == Direction::Right) return (from + 1) % count;
  std::vector<std::size_t> rows = rowsOf(order);
  const std::size_t rowCount = rows.back() + 1;
  std::size_t target =
      direction == Direction::Down ? (rows[from] + 1) % rowCount : (rows[from] + rowCount - 1) % rowCount;
  const float x = order[from]->worldBox().center().x;
  std::size_t best = from;
  float bestDistance = INFINITY;
  for (std::size_t i = 0; i < count; ++i) {
    float distance = std::fabs(order[i]->worldBox().center().x - x);
    if (rows[i] == target && distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

NodePtr FocusRing::current(Node& root, const Rect& screen) {
  std::vector<NodePtr> drawn = focusableInDrawingOrder(root, screen);
  if (drawn.empty()) {
    focused_.reset();
    return nullptr;
  }
  NodePtr front = layerOf(*drawn.back());
  std::vector<NodePtr> order = drawn;
  sortIntoReadingOrder(order);
  NodePtr held = focused_.lock();
  NodePtr previousLayer = layer_.lock();
  if (front == previousLayer && contains(order, held)) {
    lastCentre_ = held->worldBox().center();
    return held;
  }

  NodePtr chosen;
  // A node gone from the same layer (a rock broken, a row sold) leaves the focus to its nearest.
  if (front == previousLayer && lastCentre_) {
    float nearest = INFINITY;
    for (const NodePtr& node : order) {
      float distance = (node->worldBox().center() - *lastCentre_).length();
      if (distance < nearest) {
        nearest = distance;
        chosen = node;
      }
    }
  }
  // A layer that was covered and is uncovered again goes back to the node it had.
  bool stillShown = previousLayer && previousLayer->isRunning() && previousLayer->isShownOnScreen();
  if (!chosen && front != previousLayer && !stillShown) {
    auto kept = lastInLayer_.find(front);
    if (kept != lastInLayer_.end() && contains(order, kept->second.lock())) chosen = kept->second.lock();
  }
  if (!chosen) {
    // The front layer's own nodes: the one that asks to start, else the first.
    std::vector<NodePtr> own;
    for (auto& node : order)
      if (layerOf(*node) == front) own.push_back(node);
    auto starter = std::find_if(own.begin(), own.end(), [](const NodePtr& n) { return n->startsFocus(); });
    chosen = starter != own.end() ? *starter : own.front();
  }
  layer_ = front;
  focus(chosen);
  return chosen;
}

void FocusRing::move(Node& root, const Rect& screen, Direction direction) {
  NodePtr held = current(root, screen);
  if (!held) return;
  std::vector<NodePtr> order = focusOrder(root, screen);
  auto at = std::find(order.begin(), order.end(), held);
  if (at == order.end()) return;
  std::size_t from = static_cast<std::size_t>(at - order.begin());
  std::size_t next = step(order, from, direction);
  // A long list may make its rows only as they come into view: before the focus leaves it or
  // wraps round, the list scrolls on by a row, and the rows that appear come first.
  const bool onwards = direction == Direction::Right || direction == Direction::Down;
  Node* list = scrollViewAround(*held);
  if (list && (scrollViewAround(*order[next]) != list || (onwards ? next <= from : next >= from))) {
    Rect row = held->worldBox();
    row.origin.y += onwards ? -row.size.height : row.size.height;
    list->bringIntoView(row);
    order = focusOrder(root, screen);
    at = std::find(order.begin(), order.end(), held);
    if (at == order.end()) return;
    from = static_cast<std::size_t>(at - order.begin());
    next = step(order, from, direction);
  }
  focus(order[next]);
}

void FocusRing::focus(const NodePtr& node) {
  focused_ = node;
  lastCentre_ = node->worldBox().center();
  std::erase_if(lastInLayer_, [](const auto& entry) { return entry.first.expired(); });
  if (NodePtr layer = layer_.lock()) lastInLayer_[layer] = node;
  Rect box = node->worldBox();
  for (Node* p = node->parent(); p; p = p->parent()) p->bringIntoView(box);
}

std::optional<FocusRing::Direction> FocusRing::stickMoved(const PadEvent& axis) {
  const bool horizontal = axis.name == "leftx";
  bool& armed = stickArmed_[horizontal ? 0 : 1];
  if (std::fabs(axis.value) < kStickRearm) armed = true;
  if (!armed || std::fabs(axis.value) < kStickPush) return std::nullopt;
  armed = false;
  // The stick's y grows downwards.
  if (horizontal) return axis.value > 0 ? Direction::Right : Direction::Left;
  return axis.value > 0 ? Direction::Down : Direction::Up;
}

void FocusRing::draw(RenderTarget& target, const Rect& box) {
  constexpr float kGap = 1.5f, kWidth = 2.0f, kEdge = 1.0f;
  constexpr Color kRing{255, 214, 64}, kShade{24, 16, 8};
  auto frame = [&target](Rect r, float width, Color color) {
    target.fillRect({r.origin, {r.size.width, width}}, color, 255);
    target.fillRect({{r.minX(), r.maxY() - width}, {r.size.width, width}}, color, 255);
    target.fillRect({{r.minX(), r.minY() + width}, {width, r.size.height - 2 * width}}, color, 255);
    target.fillRect({{r.maxX() - width, r.minY() + width}, {width, r.size.height - 2 * width}}, color, 255);
  };
  Rect inner{{box.minX() - kGap - kWidth, box.minY() - kGap - kWidth},
             {box.size.width + 2 * (kGap + kWidth), box.size.height + 2 * (kGap + kWidth)}};
  Rect outer{{inner.minX() - kEdge, inner.minY() - kEdge},
             {inner.size.width + 2 * kEdge, inner.size.height + 2 * kEdge}};
  frame(outer, kEdge, kShade);
  frame(inner, kWidth, kRing);
  frame({{box.minX() - kGap, box.minY() - kGap}, {box.size.width + 2 * kGap, box.size.height + 2 * kGap}},
        kEdge, kShade);
}

}  // namespace engine

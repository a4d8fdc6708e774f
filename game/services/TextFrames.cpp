#include "game/services/TextFrames.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/gfx/sprite.h"
#include "engine/ui/label.h"
#include "engine/ui/text_fit.h"

namespace frames {
namespace {

struct FramedPicture {
  std::string_view path;
  Insets insets;
};

// Measured on the pictures: the studs of the plates (with a little room beside them, so that no
// glyph touches one), the gold line of the boards, the body of the arrow short of its point and the
// flat band across the round back arrow.
constexpr FramedPicture kFramedPictures[] = {
    {"img/icon/btArr.png", {0.06f, 0.2f, 0.22f, 0.22f}},
    {"img/icon/btArrB.png", {0.14f, 0.14f, 0.3f, 0.3f}},
    {"img/icon/btBt.png", {0.16f, 0.16f, 0.2f, 0.2f}},
    {"img/icon/btmenu.png", {0.09f, 0.09f, 0.18f, 0.18f}},
    {"img/icon/btQbt.png", {0.19f, 0.19f, 0.2f, 0.2f}},
    {"img/icon/btQtray.png", {0.03f, 0.03f, 0.12f, 0.12f}},
    {"img/icon/btKataShelf.png", {0.05f, 0.05f, 0.05f, 0.05f}},
    {"img/icon/btSelect.png", {0.04f, 0.04f, 0.1f, 0.1f}},
    {"img/bg/bgSS.jpg", {0.05f, 0.05f, 0.06f, 0.06f}},
    {"img/help/h11.png", {0.04f, 0.04f, 0.06f, 0.06f}},
    {"img/help/h12.png", {0.04f, 0.04f, 0.06f, 0.06f}},
};

// Labels allow this much past their area, for the rounding of the shrinking steps.
constexpr float kSlack = 0.5f;

// Shrinking a sentence further than this makes it hard to read; it is broken into lines instead.
constexpr float kLeastSentenceShrink = 0.72f;
constexpr std::size_t kSentenceLetters = 12;

std::size_t codePoints(const std::string& s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A sentence ends like one and is long; titles and captions ("Day: 3 Defeat") are only shrunk.
bool isSentence(const std::string& text) {
  static const char* const kEndings[] = {
      ".", "!", "?", "\xE3\x80\x82", "\xEF\xBC\x81", "\xEF\xBC\x9F", "\xE0\xA5\xA4"};
  const bool ends = std::any_of(std::begin(kEndings), std::end(kEndings), [&](const char* e) {
    const std::string ending(e);
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
  });
  return ends && text.find('\n') == std::string::npos && codePoints(text) >= kSentenceLetters;
}

struct Placed {
  const engine::Node* node;
  engine::Affine toRoot;
};

// Every node under the root in drawing order (a node keeps its children in it), with the transform
// from its space to the root's.
void inDrawingOrder(const engine::Node& node, const engine::Affine& toRoot, std::vector<Placed>& out) {
  for (const engine::NodePtr& child : node.children()) {
    const engine::Affine childToRoot = toRoot * child->localTransform();
    out.push_back({child.get(), childToRoot});
    inDrawingOrder(*child, childToRoot, out);
  }
}

engine::Rect boxOf(const Placed& p) {
  return p.toRoot.boundsOf({{0, 0}, p.node->contentSize()});
}

engine::Rect innerOf(const engine::Rect& box, const Insets& in) {
  return {{box.minX() + in.left * box.size.width, box.minY() + in.bottom * box.size.height},
          {box.size.width * (1 - in.left - in.right), box.size.height * (1 - in.bottom - in.top)}};
}

bool contains(const engine::Rect& r, engine::Vec2 p) {
  return p.x > r.minX() && p.x < r.maxX() && p.y > r.minY() && p.y < r.maxY();
}

// Whether the node lies under the panel: a frame holds only the texts of its own panel, not a
// counter of the screen behind that happens to lie over it.
bool within(const engine::Node& node, const engine::Node* panel) {
  for (const engine::Node* n = node.parent(); n; n = n->parent())
    if (n == panel) return true;
  return false;
}

struct Framed {
  const Placed* label;
  const Placed* frame;
  engine::Rect inner;
};

// A picture with a frame's insets, at its place in the drawing order.
struct FramePicture {
  const Placed* placed;
  const engine::Sprite* sprite;
  Insets insets;
};

// Each visible label with the smallest framed picture drawn before it under its anchor point, the
// button it is written on first, when that point is within the picture's inner area.
std::vector<Framed> framedLabels(const std::vector<Placed>& placed) {
  // Framed pictures are few among the nodes: each label looks only at those drawn before it.
  std::vector<FramePicture> framesSoFar;
  std::vector<Framed> found;
  for (const Placed& p : placed) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(p.node)) {
      if (const std::optional<Insets> insets = insetsOf(sprite->picturePath()))
        framesSoFar.push_back({&p, sprite, *insets});
      continue;
    }
    const auto* label = dynamic_cast<const engine::Label*>(p.node);
    if (!label || label->text().empty() || !label->isVisible()) continue;
    const engine::Vec2 anchor = p.toRoot.apply(
        {label->anchor().x * label->contentSize().width, label->anchor().y * label->contentSize().height});
    const Placed* best = nullptr;
    engine::Rect bestInner;
    float bestArea = std::numeric_limits<float>::max();
    bool bestHoldsIt = false;
    for (const FramePicture& frame : framesSoFar) {
      const engine::Sprite* sprite = frame.sprite;
      if (!sprite->isVisible() || !within(*label, sprite->parent())) continue;
      const engine::Rect box = boxOf(*frame.placed);
      const float area = box.size.width * box.size.height;
      // A label written on a button is that button's, whatever smaller picture lies under it
      // (the scene's own button below a dialog's).
      const bool holdsIt = within(*label, sprite);
      if (!contains(box, anchor) || (bestHoldsIt && !holdsIt) || (area >= bestArea && holdsIt == bestHoldsIt))
        continue;
      best = frame.placed;
      bestInner = innerOf(box, frame.insets);
      bestArea = area;
      bestHoldsIt = holdsIt;
    }
    // One anchored on the border, or over a full-screen backdrop's edge from a layer above it,
    // has no room inside at any scale: it is not in the frame, and fitting would shrink it away.
    if (best && contains(bestInner, anchor)) found.push_back({&p, best, bestInner});
  }
  return found;
}

// The largest size, in the label's parent's units, a label anchored where it is may take within
// the area: as wide as the nearer side allows on each side of its anchor.
engine::Size roomAround(const engine::Label& label, engine::Vec2 anchorInRoot, const engine::Rect& area,
                        float rootUnitsPerParentUnit) {
  auto reach = [](float before, float after, float fraction) {
    float room = std::numeric_limits<float>::max();
    if (fraction > 0) room = std::min(room, before / fraction);
    if (fraction < 1) room = std::min(room, after / (1 - fraction));
    return std::max(0.0f, room);
  };
  const float w = reach(anchorInRoot.x - area.minX(), area.maxX() - anchorInRoot.x, label.anchor().x);
  const float h = reach(anchorInRoot.y - area.minY(), area.maxY() - anchorInRoot.y, label.anchor().y);
  return {w / rootUnitsPerParentUnit, h / rootUnitsPerParentUnit};
}

}  // namespace

std::optional<Insets> insetsOf(const std::string& picture) {
  for (const FramedPicture& f : kFramedPictures)
    if (picture == f.path) return f.insets;
  return std::nullopt;
}

void fitLabelsToFrames(engine::Node& root) {
  std::vector<Placed> placed;
  inDrawingOrder(root, engine::Affine{}, placed);
  for (const Framed& f : framedLabels(placed)) {
    auto& label = const_cast<engine::Label&>(static_cast<const engine::Label&>(*f.label->node));
    // The label's own transform holds its scale; its parent's turns parent units into root units.
    const engine::Affine parentToRoot = f.label->toRoot * label.localTransform().inverse();
    const float unit =
        std::sqrt(std::fabs(parentToRoot.a * parentToRoot.d - parentToRoot.b * parentToRoot.c));
    if (!(unit > 0)) continue;
    const engine::Vec2 anchor = f.label->toRoot.apply(
        {label.anchor().x * label.contentSize().width, label.anchor().y * label.contentSize().height});
    const engine::Size room = roomAround(label, anchor, f.inner, unit);
    const engine::Size shown{label.contentSize().width * label.scaleX(),
                             label.contentSize().height * label.scaleY()};
    if (shown.width <= room.width + kSlack && shown.height <= room.height + kSlack) continue;
    const float shrink = std::min(room.width / shown.width, room.height / shown.height);
    const bool wrap = shrink < kLeastSentenceShrink && isSentence(label.text());
    engine::fitText(label, room, wrap ? engine::TextFit::Wrap : engine::TextFit::Shrink, label.scaleX());
  }
}

std::vector<Misfit> labelsOutsideTheirFrames(const engine::Node& root) {
  std::vector<Placed> placed;
  inDrawingOrder(root, engine::Affine{}, placed);
  std::vector<Misfit> misfits;
  for (const Framed& f : framedLabels(placed)) {
    const engine::Rect box = boxOf(*f.label);
    const float slack = kSlack * std::max(1.0f, box.size.height / 20);
    if (box.minX() < f.inner.minX() - slack || box.maxX() > f.inner.maxX() + slack ||
        box.minY() < f.inner.minY() - slack || box.maxY() > f.inner.maxY() + slack)
      misfits.push_back({static_cast<const engine::Label*>(f.label->node), f.frame->node, box, f.inner});
  }
  return misfits;
}

}  // namespace frames

// Checks for layout tests: texts that leave their frames, texts that lie over each other, and texts
// over the parts of a picture that no text may cover.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/label.h"
#include "game/services/TextFrames.h"

namespace testing_game {

// Names every text of the tree that leaves its frame's inner area.
inline void expectNoTextOutsideItsFrame(const engine::Node& root) {
  for (const frames::Misfit& m : frames::labelsOutsideTheirFrames(root))
    ADD_FAILURE() << "\"" << m.label->text() << "\" spans x " << m.box.minX() << ".." << m.box.maxX()
                  << ", y " << m.box.minY() << ".." << m.box.maxY() << " but its frame's inside is x "
                  << m.inner.minX() << ".." << m.inner.maxX() << ", y " << m.inner.minY() << ".."
                  << m.inner.maxY();
}

// Every label of the tree with a text, shown on the screen.
inline std::vector<const engine::Label*> shownLabels(const engine::Node& root) {
  std::vector<const engine::Label*> found;
  std::vector<const engine::Node*> pending{&root};
  while (!pending.empty()) {
    const engine::Node* n = pending.back();
    pending.pop_back();
    for (const auto& child : n->children()) pending.push_back(child.get());
    const auto* label = dynamic_cast<const engine::Label*>(n);
    if (label && !label->text().empty() && label->isShownOnScreen()) found.push_back(label);
  }
  return found;
}

// Where a label's text lies on the screen.
inline engine::Rect textBox(const engine::Label& label) {
  return label.worldTransform().boundsOf({{0, 0}, label.contentSize()});
}

// Where a label's inked pixels lie on the screen (its marks above and below the line included), or
// nothing when it draws none.
inline std::optional<engine::Rect> inkBox(const engine::Label& label) {
  const engine::PicturePtr raster = label.raster();
  SDL_Surface* s = raster ? raster->surface() : nullptr;
  if (!s || SDL_LockSurface(s) != 0) return std::nullopt;
  int left = s->w, right = -1, top = s->h, bottom = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x],
                  s->format, &r, &g, &b, &a);
      if (a <= 40) continue;
      left = std::min(left, x), right = std::max(right, x + 1);
      top = std::min(top, y), bottom = std::max(bottom, y + 1);
    }
  SDL_UnlockSurface(s);
  if (right < 0) return std::nullopt;
  // The raster covers the label's box; its rows run downwards.
  const engine::Size box = label.contentSize();
  const float unitX = box.width / float(s->w), unitY = box.height / float(s->h);
  return label.worldTransform().boundsOf(
      {{left * unitX, box.height - bottom * unitY}, {(right - left) * unitX, (bottom - top) * unitY}});
}

// The point size a label is drawn at on the screen, its scales and its ancestors' taken in.
inline float shownPointSize(const engine::Label& label) {
  const engine::Affine& world = label.worldTransform();
  return label.fontSize() * std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
}

inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// Names every two shown texts of the tree that lie over each other; a text dimmed under a panel's
// backdrop counts, since it still shows through.
inline void expectNoTextOverAnother(const engine::Node& root) {
  const std::vector<const engine::Label*> labels = shownLabels(root);
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (std::size_t j = i + 1; j < labels.size(); ++j)
      EXPECT_FALSE(overlap(textBox(*labels[i]), textBox(*labels[j])))
          << "\"" << labels[i]->text() << "\" and \"" << labels[j]->text() << "\" lie over each other";
}

// A part of a picture drawn for itself, not as a ground for text: a peg, a border, a sword.
// Fractions of the picture's box, measured on the generated pictures, y from the bottom.
struct Mark {
  const char* picture;
  const char* what;
  float left, right, bottom, top;
};
inline constexpr Mark kMarks[] = {
    {"img/icon/btKataShelf.png", "the plank's left border", 0, 0.023f, 0, 1},
    {"img/icon/btKataShelf.png", "the plank's right border", 0.977f, 1, 0, 1},
    {"img/icon/btKataShelf.png", "the plank's left peg", 0.184f, 0.215f, 0.777f, 0.962f},
    {"img/icon/btKataShelf.png", "the plank's right peg", 0.805f, 0.835f, 0.777f, 0.962f},
    {"img/icon/btcm1.png", "the left swords", 0.14f, 0.31f, 0.2f, 0.8f},
    {"img/icon/btcm1.png", "the right swords", 0.69f, 0.87f, 0.2f, 0.8f},
};

// Names every text of the tree that lies over a mark of a picture drawn before it (a text drawn
// first lies under the picture, hidden by it).
inline void expectNoTextOverMarks(const engine::Node& root) {
  std::vector<std::pair<engine::Rect, std::string>> marks;
  // Children are kept in drawing order: a walk parent first visits the nodes as they are drawn.
  std::function<void(const engine::Node&)> visit = [&](const engine::Node& n) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&n); sprite && sprite->isShownOnScreen()) {
      const engine::Rect box = sprite->worldBox();
      for (const Mark& m : kMarks)
        if (sprite->picturePath() == m.picture)
          marks.push_back({{{box.minX() + m.left * box.size.width, box.minY() + m.bottom * box.size.height},
                            {(m.right - m.left) * box.size.width, (m.top - m.bottom) * box.size.height}},
                           m.what});
    }
    const auto* label = dynamic_cast<const engine::Label*>(&n);
    if (label && !label->text().empty() && label->isShownOnScreen()) {
      for (const auto& [mark, what] : marks)
        EXPECT_FALSE(overlap(textBox(*label), mark)) << "\"" << label->text() << "\" lies over " << what;
    }
    for (const auto& child : n.children()) visit(*child);
  };
  visit(root);
}

}  // namespace testing_game

// Small layout words shared by every screen: sizes as shown, and scales that give them.
#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/ui/button.h"

namespace layout {

// The node's size on its parent: content size times scale.
inline float shownWidth(const engine::Node& n) {
  return n.contentSize().width * n.scaleX();
}
inline float shownHeight(const engine::Node& n) {
  return n.contentSize().height * n.scaleY();
}

// Scales a node to exactly width x height (the aspect ratio is not kept).
inline void stretchTo(engine::Node& n, float width, float height) {
  engine::Size s = n.contentSize();
  n.setScale(s.width > 0 ? width / s.width : 1, s.height > 0 ? height / s.height : 1);
}
// Uniform scales that give a node a shown height, or a shown width.
inline float scaleForHeight(const engine::Node& n, float height) {
  return n.contentSize().height > 0 ? height / n.contentSize().height : 1;
}
inline float scaleForWidth(const engine::Node& n, float width) {
  return n.contentSize().width > 0 ? width / n.contentSize().width : 1;
}

// A picture over the whole visible area that swallows every touch under it: a panel's backdrop.
inline std::shared_ptr<engine::Button> fullScreenBackdrop(const std::string& picture, float width,
                                                          float height) {
  auto backdrop = engine::make<engine::Button>(picture);
  stretchTo(*backdrop, width, height);
  backdrop->setAnchor(0, 0);
  backdrop->setPosition(0, 0);
  return backdrop;
}

}  // namespace layout

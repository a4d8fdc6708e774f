/*
 * Both functions downcast through a pointer, where dynamic_cast gives null for a node of another
 * type, and that null leads to the fallback answer.
 */
#include "engine/script/node_inspect.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace engine::script {

std::optional<std::string> shownText(const Node& node) {
  if (const auto* label = dynamic_cast<const Label*>(&node)) return label->text();
  return std::nullopt;
}

bool isEnabled(const Node& node) {
  if (const auto* button = dynamic_cast<const Button*>(&node)) return button->isEnabled();
  return true;
}

}  // namespace engine::script

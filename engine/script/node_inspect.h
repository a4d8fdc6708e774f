// What scripts read off a node beyond the scene graph's own properties.
#pragma once

#include <optional>
#include <string>

namespace engine {
class Node;
}

namespace engine::script {

// The text a label shows, or nothing for a node that is not a label.
std::optional<std::string> shownText(const Node& node);
// Whether a button takes touches; other nodes count as enabled.
bool isEnabled(const Node& node);

}  // namespace engine::script

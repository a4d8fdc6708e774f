#include "engine/script/node_inspect.h"

#include "engine/core/node.h"

namespace engine::script {

std::optional<std::string> shownText(const Node&) { return std::nullopt; }

bool isEnabled(const Node&) { return true; }

}  // namespace engine::script

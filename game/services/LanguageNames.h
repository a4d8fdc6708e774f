// The language lists' names: each language's own name written beside its flag.
#pragma once

namespace engine {
class Node;
}  // namespace engine

// Adds the own name of language `id` to the list, just right of its flag and level with it.
void addOwnNameBeside(engine::Node& list, const engine::Node& flag, int id, int z);

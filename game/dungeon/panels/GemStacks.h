// The free gems (owned and not socketed) as the gem bag and the combine panel show them: one stack
// per gem kind, that is per picture, in the order the kinds first appear in the owned list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dungeon {

struct GemStack {
  std::string picture;
  // The first free gem of the kind; the stack's button is named with it.
  std::string firstId;
  int count = 0;
  // How combining names the kind: "lb" and the picture.
  std::string kind() const { return "lb" + picture; }
};

// Stacks the owned gems that are not socketed. A gem whose record cannot be read is left out, with
// one log line naming its key.
std::vector<GemStack> stackFreeGems(const std::vector<std::string>& owned,
                                    const std::vector<std::string>& socketed, std::string_view operation);

}  // namespace dungeon

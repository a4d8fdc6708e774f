/*
 * Groups gems by picture in one pass over the owned list. Owned gems a, b, c with pictures P, Q, P
 * give P with first gem a and count 2, then Q with first gem b and count 1.
 */
#include "game/dungeon/panels/GemStacks.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "game/dungeon/panels/KatanaParts.h"
#include "game/rules/GemRecord.h"

namespace dungeon {

std::vector<GemStack> stackFreeGems(const std::vector<std::string>& owned,
                                    const std::vector<std::string>& socketed, std::string_view operation) {
  const std::unordered_set<std::string> taken(socketed.begin(), socketed.end());
  std::vector<GemStack> stacks;
  std::unordered_map<std::string, std::size_t> stackOfPicture;
  for (const std::string& id : owned) {
    if (taken.count(id) != 0) continue;
    const std::optional<GemRecord> gem = GemRecord::read(id, operation);
    if (!gem) continue;
    // The map holds indexes, which stay valid when the vector grows; a new kind gets the index its
    // stack is about to take.
    const auto [at, isNew] = stackOfPicture.try_emplace(gem->image, stacks.size());
    // Starts at 0 because the next line counts this gem too.
    if (isNew) stacks.push_back({gem->image, id, 0});
    ++stacks[at->second].count;
  }
  return stacks;
}

}  // namespace dungeon

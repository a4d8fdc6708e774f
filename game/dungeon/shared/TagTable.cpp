/*
 * Maps tags to panels by plain pointer, so a registered panel must outlive its use through the
 * table; a tag without an entry yields null.
 */
#include "game/dungeon/shared/TagTable.h"

#include <string>

#include "engine/core/log.h"

namespace dungeon {

void TagTable::add(int tag, Panel& panel) {
  // emplace leaves an existing entry untouched and reports that with false.
  if (!owners_.emplace(tag, &panel).second) {
    engine::logLine(engine::LogLevel::Warning, "TagTable",
                    "tag " + std::to_string(tag) + " already has an owner");
  }
}

Panel* TagTable::ownerOf(int tag) const {
  const auto found = owners_.find(tag);
  return found == owners_.end() ? nullptr : found->second;
}

}  // namespace dungeon

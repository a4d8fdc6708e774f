// Whether a -wal found beside a store file was written against that file. SQLite would replay any
// -wal over any file of the same page size: one left by another file, or by the save a player
// copied a backup over, would silently overwrite good data with pages of something else.
#pragma once

#include <string>

namespace engine {

enum class WalOwner {
  None,     // no -wal, or one with no committed frame: SQLite replays nothing
  Belongs,  // written against this file (or a file from before the marks, which cannot tell)
  Foreign,  // its frames were written against another file
};

// Compares the file's mark (its application_id) with the marks its -wal wrote into page 1, read
// straight from both files before SQLite opens them.
WalOwner ownerOfWal(const std::string& storePath);

}  // namespace engine

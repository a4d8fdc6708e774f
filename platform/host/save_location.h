// Where the player's save lives by default, and the move of a save from the folder older versions
// used, so that no player loses one when the folder's name changes.
#pragma once

#include <filesystem>
#include <string>

namespace host {

// Moves every file of oldFolder into newFolder, then removes oldFolder and its parent when they
// are empty, but only when newFolder holds no save yet. Returns what it did in one sentence, or
// an empty string when there was nothing to move; a file that cannot be moved stays where it was.
std::string moveOldSave(const std::filesystem::path& oldFolder, const std::filesystem::path& newFolder);

// The folder older versions kept the save in, beside the given preference folder's parent
// (".../Tamahagane/Tamahagane/" beside ".../tamahagane/").
std::filesystem::path oldSaveFolderBeside(const std::filesystem::path& folder);

}  // namespace host

// Moving a save between devices: every key of a store with its type, in a JSON file of our own
// format ({"format":"tamahagane-save","version":1,"values":{"kcoin":{"type":"int","value":5}}}).
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class Store;

inline constexpr const char* kSaveFormat = "tamahagane-save";
inline constexpr int kSaveVersion = 1;
// The largest export either side takes: what one writes, the other reads.
inline constexpr std::size_t kMaxSaveFileBytes = 256u << 20;

// Writes the file whole or not at all (a temporary file renamed into place); false with a reason.
bool exportSave(const Store& store, const std::string& file, std::string& error);

// Replaces the store's contents with the file's, in one transaction, after backing the store up.
// Anything that is not such an export is refused with a reason, and the store is left untouched.
bool importSave(Store& store, const std::string& file, std::string& error);

}  // namespace engine

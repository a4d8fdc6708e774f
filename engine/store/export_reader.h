// Reads the text of a save export ({"format":"tamahagane-save","version":1,"values":{...}}) into
// typed values. Numbers are converted here, exactly, from their text: RapidJSON 1.1.0's own
// conversion gets some wrong ("0e83" reads as 2.6e64) and reaches undefined behaviour doing so.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/store/store.h"

namespace engine {

// False with why (a phrase to follow the file's name: "is not valid JSON (...)", "key "x" is not an
// integer") when the text is not such an export.
bool readExport(std::string_view text, std::map<std::string, StoredValue>& values, std::string& why);

}  // namespace engine

// The data check of --check-data: every file the game names is there and can be read.
#pragma once

#include <iosfwd>

namespace engine {
class AssetReader;
}

namespace platform {

// Prints one line per problem to err; returns 0 when there is none, 1 otherwise.
int checkGameData(engine::AssetReader& assets, std::ostream& err);

}  // namespace platform

#include "engine/audio/audio.h"

namespace engine {

std::vector<std::string> Audio::takePlayed() {
  std::vector<std::string> played;
  played.swap(played_);
  return played;
}

}  // namespace engine

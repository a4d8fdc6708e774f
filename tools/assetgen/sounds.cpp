// Every sound of the game, synthesised: the music and the effects, each in its own family.
#include "sounds.h"

namespace assetgen {

std::vector<SoundRecipe> allSounds() {
  std::vector<SoundRecipe> all = musicSounds();
  for (SoundRecipe& effect : effectSounds()) all.push_back(std::move(effect));
  return all;
}

}  // namespace assetgen

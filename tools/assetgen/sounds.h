// The sound families: the looping music and the short effects.
#pragma once

#include <vector>

#include "catalogue.h"

namespace assetgen {

std::vector<SoundRecipe> musicSounds();
std::vector<SoundRecipe> effectSounds();

}  // namespace assetgen

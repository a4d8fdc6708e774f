// Decoding the pictures a frame is about to show on several threads at once: each file decodes on
// its own, and a first look at a long panel would otherwise wait for twenty of them in a row.
#pragma once

#include <vector>

#include "engine/gfx/picture.h"

namespace engine {

// Decodes each picture not yet decoded as surfaceFor(pixelsPerUnit) would, on up to a few threads,
// and returns once all are done. A picture named twice is decoded once.
void decodeTogether(std::vector<const Picture*> pictures, float pixelsPerUnit);

}  // namespace engine

// What the katana shelf and the katana detail both show of a katana: its socketed gems and the
// glow of its gem effect on its picture.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"

namespace dungeon {

// The gem ids of a katana's gem field ("0" when it holds none).
std::vector<std::string> socketedGemIds(const std::string& gemField);

struct GemFace {
  std::string picture;
  int level = 0;
  int colour = 0;
};
// The picture, level and colour of a gem, or nothing (one log line naming the key) when its record
// cannot be read.
std::optional<GemFace> readGemFace(const std::string& gemId, std::string_view operation);

// How an effect is fitted to the katana picture it glows on: the shelf's small pictures or the
// detail's large one.
enum class EffectFit { Shelf, Detail };
// Attaches the particle file to the picture, spread along the blade. W is the visible width.
void attachEffect(engine::Node& picture, const std::string& file, EffectFit fit, float W);

}  // namespace dungeon

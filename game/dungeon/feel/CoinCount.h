// The coin counter's number: a rise counts up to the new balance while the coins fly in; a fall (a
// purchase) shows at once, since the player must see at once what is left.
#pragma once

#include "engine/ui/label.h"

namespace dungeon {

inline constexpr float kCoinCountSeconds = 0.6f;

void showBalance(engine::Label& label, int balance);

}  // namespace dungeon

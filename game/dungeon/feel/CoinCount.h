// The coin counter's number: it counts to the new balance, up while the coins fly in, and down as
// a purchase is paid, so the player sees both happen.
#pragma once

#include "engine/ui/label.h"

namespace dungeon {

inline constexpr float kCoinCountSeconds = 0.6f;

void showBalance(engine::Label& label, int balance);

}  // namespace dungeon

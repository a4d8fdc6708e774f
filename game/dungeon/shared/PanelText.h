// Texts and buttons as the dungeon's panels lay them out.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/label.h"

namespace dungeon {

inline constexpr engine::Color kYellow{255, 255, 0};
inline constexpr engine::Color kGreen{0, 255, 0};
inline constexpr engine::Color kRed{255, 0, 0};

// A label of the text in the current language's font and colour.
std::shared_ptr<engine::Label> panelText(const std::string& text, int size, engine::Color colour);
// The text of a language key.
std::string textOf(const std::string& key);
// Fits a label into a width after it has been laid out.
void fitTo(engine::Label& label, float width);

// Where a panel's top title goes so that it stays clear of the coin counter drawn over the panel:
// centred in at most `width`, ending short of the counter; a counter that reaches the middle (ten
// digits) leaves the title the room between the close arrow and itself instead.
struct TitlePlace {
  float x, width;  // the centre and the width the title fits into
};
TitlePlace titleClearOfCoins(const engine::Label* coinCounter, float W, float width);

}  // namespace dungeon

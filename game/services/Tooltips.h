// The names of icons that carry no words: hovered with a mouse a moment, an icon shows its name
// beside it; on a touch screen (no mouse seen in the run, no desktop) the first few presses of an
// icon, counted in the save across runs, show its name in a small caption under it.
#pragma once

#include <string>

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace tooltips {

inline constexpr const char* kTipName = "lbTip";
inline constexpr double kHoverSeconds = 0.45;  // resting on an icon this long shows its name
inline constexpr int kTouchCaptions = 3;       // presses of one icon that show its name

// Gives the button a name to show, the text of `textKey` in the current language, drawn on `layer`
// (a layer the size of the screen that the button lies on), which watches its buttons every frame
// for as long as it lives.
void attach(engine::Node& layer, engine::Button& button, const std::string& textKey);
void watch(engine::Node& layer);

}  // namespace tooltips

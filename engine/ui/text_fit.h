// Fitting a label into an area, such as the inside of a frame or a button: shrinking it, or first
// breaking a sentence into lines at the area's width.
#pragma once

#include "engine/core/geometry.h"

namespace engine {

class Label;

enum class TextFit {
  Shrink,  // one line (or the lines it has), made smaller until it fits
  Wrap,    // broken into lines at the area's width, made smaller (and broken again) until it fits
};

// Sets the label's scale to the largest, up to `largestScale`, at which it fits the area, given in
// its parent's units, and returns it. The label keeps its position and anchor.
float fitText(Label& label, Size area, TextFit fit = TextFit::Shrink, float largestScale = 1);

}  // namespace engine

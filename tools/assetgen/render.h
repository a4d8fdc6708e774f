// Turning a picture recipe into pixels, shared by the writer and the contact sheet.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "catalogue.h"

namespace assetgen {

// A new ARGB surface holding the drawn picture; the caller destroys it.
cairo_surface_t* renderPicture(const PictureRecipe& recipe);

// Renders every picture into one review sheet, grouped by folder; returns an error message or "".
// zoom enlarges the thumbnails (1: the review size).
std::string writeContactSheet(const Pictures& pictures, const std::string& file, int width,
                              double zoom = 1.0);

// Copies the game's font files from the system's font packages; returns an error message or "".
std::string copyFonts(const std::string& outFolder);
// The font files that copyFonts writes, relative to the asset folder.
std::vector<std::string> fontPaths();

}  // namespace assetgen

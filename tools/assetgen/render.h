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

// A game font file (relative to the asset folder) and the system's font file it is a copy of.
struct FontCopy {
  std::string target;
  std::string source;
};
// Reads "GAME_FILE=SYSTEM_FILE"; false when either side is empty.
bool parseFontCopy(const std::string& argument, FontCopy& copy);
// Copies each font into the asset folder; returns an error message or "".
std::string copyFonts(const std::vector<FontCopy>& fonts, const std::string& outFolder);

}  // namespace assetgen

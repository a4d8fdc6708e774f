// Writing pictures (PNG through Cairo, JPEG through libjpeg) and sounds (16-bit PCM WAV).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Each returns an empty string on success, otherwise a message naming the file and the problem.
std::string writePng(cairo_surface_t* surface, const std::string& file);
// The picture is flattened onto black: JPEG has no transparency.
std::string writeJpeg(cairo_surface_t* surface, const std::string& file, int quality);
std::string writeWav(const std::vector<std::int16_t>& samples, int sampleRate, const std::string& file);
// Creates the folders above the file.
std::string makeParentFolders(const std::string& file);

}  // namespace assetgen

// A picture file's pixel size read from its header, without decoding its pixels (PNG and JPEG).
#pragma once

#include <optional>
#include <string>

namespace engine {

struct PixelSize {
  int width = 0, height = 0;
};

// Nothing for a file that is missing, of another format, or whose header is damaged.
std::optional<PixelSize> readPictureSize(const std::string& file);

}  // namespace engine

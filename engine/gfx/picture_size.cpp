#include "engine/gfx/picture_size.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace engine {
namespace {

// Whatever a header says up to what an int holds; the picture cache decides what it will decode.
constexpr std::uint32_t kLargestSide = 0x7FFFFFFF;

std::uint32_t bigEndian(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

std::optional<PixelSize> checked(std::uint32_t width, std::uint32_t height) {
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return std::nullopt;
  return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

// The signature, then the IHDR chunk: its length, its type, then width and height.
std::optional<PixelSize> pngSize(std::ifstream& in) {
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 8; ++i)
    if (head[i] != kSignature[i]) return std::nullopt;
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
  return checked(bigEndian(&head[16], 4), bigEndian(&head[20], 4));
}

bool isFrameHeader(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Segments from the start of image on, until the frame header that holds the size.
std::optional<PixelSize> jpegSize(std::ifstream& in) {
  unsigned char soi[2];
  if (!in.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xFF || soi[1] != 0xD8) return std::nullopt;
  for (;;) {
    int c = in.get();
    if (c != 0xFF) return std::nullopt;
    int marker = in.get();
    while (marker == 0xFF) marker = in.get();  // fill bytes
    if (marker == std::char_traits<char>::eof()) return std::nullopt;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;           // image data before a size
    unsigned char length[2];
    if (!in.read(reinterpret_cast<char*>(length), 2)) return std::nullopt;
    const std::uint32_t bytes = bigEndian(length, 2);
    if (bytes < 2) return std::nullopt;
    if (isFrameHeader(marker)) {
      unsigned char frame[5];  // precision, height, width
      if (bytes < 7 || !in.read(reinterpret_cast<char*>(frame), 5)) return std::nullopt;
      return checked(bigEndian(&frame[3], 2), bigEndian(&frame[1], 2));
    }
    in.seekg(bytes - 2, std::ios::cur);
  }
}

}  // namespace

std::optional<PixelSize> readPictureSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  int first = in.peek();
  if (first == 0x89) return pngSize(in);
  if (first == 0xFF) return jpegSize(in);
  return std::nullopt;
}

}  // namespace engine

/*
 * Saves Cairo surfaces as PNG or JPEG and sample arrays as WAV, with failures reported as returned
 * text. The writers open the given path directly and create no folders, so makeParentFolders has
 * to run first when the folder may not exist. PNG is left to Cairo, while JPEG rows are repacked
 * by hand and the WAV header is built field by field through put16 and put32.
 */
#include "image_io.h"

#include <jpeglib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace assetgen {

std::string makeParentFolders(const std::string& file) {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(file).parent_path();
  // A bare name such as a.png has an empty parent: nothing is created, ec stays clear and the
  // result is success.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  return ec ? "cannot create folder " + parent.string() + ": " + ec.message() : std::string();
}

std::string writePng(cairo_surface_t* surface, const std::string& file) {
  cairo_status_t st = cairo_surface_write_to_png(surface, file.c_str());
  return st == CAIRO_STATUS_SUCCESS ? std::string() : file + ": " + cairo_status_to_string(st);
}

std::string writeJpeg(cairo_surface_t* surface, const std::string& file, int quality) {
  // Pending drawing must reach the pixel buffer before it is read directly below.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);

  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
  if (!out) return file + ": cannot open for writing";

  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out.get());
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
  // jpeg_write_scanlines advances next_scanline, which ends the loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    // Cairo keeps premultiplied ARGB in native order; premultiplied channels are the colour
    // already laid over black.
    const auto* src = reinterpret_cast<const std::uint32_t*>(data + cinfo.next_scanline * stride);
    for (int x = 0; x < w; ++x) {
      // A pixel 0x80402010 gives bytes 0x40, 0x20, 0x10; the alpha 0x80 is dropped.
      row[3 * x] = (src[x] >> 16) & 0xff;
      row[3 * x + 1] = (src[x] >> 8) & 0xff;
      row[3 * x + 2] = src[x] & 0xff;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::ferror(out.get()) ? file + ": write error" : std::string();
}

static void put16(std::ofstream& f, std::uint16_t v) {
  // Low byte first, whatever the host order: 0x1234 is written as 34 12.
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  f.write(b, 2);
}
static void put32(std::ofstream& f, std::uint32_t v) {
  put16(f, v & 0xffff);
  put16(f, v >> 16);
}

std::string writeWav(const std::vector<std::int16_t>& samples, int sampleRate, const std::string& file) {
  std::ofstream f(file, std::ios::binary);
  if (!f) return file + ": cannot open for writing";
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  // Counts the bytes after this field: 36 of remaining header plus the samples. Three samples give
  // 6 data bytes, so 42 here.
  put32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, 1);  // mono
  put32(f, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second, at two per mono sample: 44100 gives 88200.
  put32(f, static_cast<std::uint32_t>(sampleRate) * 2);
  put16(f, 2);
  put16(f, 16);
  f.write("data", 4);
  put32(f, dataBytes);
  // The cast keeps the bit pattern, so -2 becomes 0xFFFE.
  for (std::int16_t s : samples) put16(f, static_cast<std::uint16_t>(s));
  return f ? std::string() : file + ": write error";
}

}  // namespace assetgen

// The review sheet: every picture drawn small, grouped by folder, each group under its name.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "draw.h"
#include "image_io.h"
#include "render.h"

namespace assetgen {
namespace {

// A path without a slash belongs to the group with the empty name.
std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A checkerboard behind each thumbnail shows which parts are transparent.
void checker(cairo_t* cr, double x, double y, double w, double h, double cell) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * cell < h; ++j)
    for (int i = 0; i * cell < w; ++i) {
      // Neighbouring cells differ in the parity of i + j. The last cells may run past the
      // rectangle, which the clip cuts off.
      double g = ((i + j) % 2) ? 0.32 : 0.26;
      cairo_set_source_rgb(cr, g, g, g + 0.02);
      cairo_rectangle(cr, x + i * cell, y + j * cell, cell, cell);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

struct Item {
  const PictureRecipe* recipe;
  double w, h;  // thumbnail size
};

}  // namespace

std::string writeContactSheet(const Pictures& pictures, const std::string& file, int width, double zoom) {
  // Families keep the catalogue's order; big pictures get bigger thumbnails.
  std::vector<std::string> order;
  std::map<std::string, std::vector<Item>> groups;
  const double unit = width / 24.0;
  for (const PictureRecipe& p : pictures) {
    std::string f = folderOf(p.path);
    // The map sorts its keys, so the order of first appearance is kept apart in this list. The
    // test must run before groups[f] below creates the entry.
    if (!groups.count(f)) order.push_back(f);
    const double area = static_cast<double>(p.width) * p.height;
    const bool slender = p.width > 4 * p.height;  // katanas and bars read well small
    const double longSide = slender        ? unit * 2.3
                            : area > 1.5e6 ? unit * 4.5
                            : area > 2e5   ? unit * 3
                                           : unit * 1.6;
    // The longer side is scaled to the chosen length, but never beyond the room between the
    // margins. On a sheet 2400 wide at zoom 1, unit is 100, so a 320 by 320 picture gets a side of
    // 160.
    const double s = std::min(longSide * zoom, width - 2 * unit * 0.12) / std::max(p.width, p.height);
    groups[f].push_back({&p, p.width * s, p.height * s});
  }
  const double pad = unit * 0.12, title = unit * 0.4;
  // First pass lays out, second pass draws.
  struct Placed {
    const Item* item;
    double x, y;
  };
  // These entries point into the vectors in groups, so groups must not change between the two
  // passes.
  std::vector<Placed> placed;
  std::vector<std::pair<std::string, double>> titles;
  double y = pad;
  for (const std::string& f : order) {
    titles.push_back({f, y});
    y += title;
    double x = pad, rowH = 0;
    for (const Item& it : groups[f]) {
      // The second test keeps an item that is already first in its row from opening another, empty
      // row.
      if (x + it.w > width - pad && x > pad) {
        x = pad;
        y += rowH + pad;
        rowH = 0;
      }
      placed.push_back({&it, x, y});
      x += it.w + pad;
      rowH = std::max(rowH, it.h);
    }
    y += rowH + pad * 3;
  }
  const int height = static_cast<int>(std::ceil(y));
  // The limit is 400 million pixels, about 1.6 GB at four bytes each. No cairo object exists yet,
  // so there is nothing to release.
  if (static_cast<long>(width) * height > 400'000'000L) return "contact sheet would be too large";
  // No alpha: the sheet is opaque, and the file is smaller.
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.12, 0.11, 0.13);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, title * 0.6);
  for (const auto& [name, ty] : titles) {
    cairo_set_source_rgb(cr, 0.95, 0.8, 0.5);
    cairo_move_to(cr, pad, ty + title * 0.7);
    cairo_show_text(cr, name.c_str());
  }
  for (const Placed& p : placed) {
    const Item& it = *p.item;
    checker(cr, p.x, p.y, it.w, it.h, std::max(4.0, unit * 0.12));
    // The picture is drawn at full size and shrunk afterwards, then freed before the next one, so
    // one full-size picture is held at a time.
    cairo_surface_t* pic = renderPicture(*it.recipe);
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_scale(cr, it.w / it.recipe->width, it.h / it.recipe->height);
    // The source takes on the matrix in force at this moment, so the translation and scaling have
    // to come first.
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(pic);
  }
  cairo_destroy(cr);
  // An empty text means success. The file is written only if its folder could be made, and the
  // sheet is freed either way.
  std::string err = makeParentFolders(file);
  if (err.empty()) err = writePng(sheet, file);
  cairo_surface_destroy(sheet);
  return err;
}

}  // namespace assetgen

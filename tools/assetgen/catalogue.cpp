#include "catalogue.h"

#include "render.h"

namespace assetgen {

Pictures allPictures() {
  Pictures p;
  addKatanas(p);
  addGems(p);
  addCreeps(p);
  addMaterials(p);
  addIcons(p);
  addBackgrounds(p);
  addMap(p);

  addHelpPages(p);
  addFlags(p);
  addParticleTextures(p);
  return p;
}

cairo_surface_t* renderPicture(const PictureSpec& spec) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, spec.width, spec.height);
  cairo_t* cr = cairo_create(s);
  Rng rng(spec.path);
  Canvas canvas{cr, s, static_cast<double>(spec.width), static_cast<double>(spec.height), rng};
  spec.draw(canvas);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

}  // namespace assetgen

#include <map>

namespace assetgen {

static const std::map<std::string, const PictureSpec*>& index() {
  static const Pictures all = allPictures();
  static const std::map<std::string, const PictureSpec*> byPath = [] {
    std::map<std::string, const PictureSpec*> m;
    for (const PictureSpec& p : all) m[p.path] = &p;
    return m;
  }();
  return byPath;
}

void embedPicture(cairo_t* cr, const std::string& path, double x, double y, double w, double h) {
  auto it = index().find(path);
  if (it == index().end()) return;
  const PictureSpec& spec = *it->second;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / spec.width, h / spec.height);
  cairo_rectangle(cr, 0, 0, spec.width, spec.height);
  cairo_clip(cr);
  Rng rng(spec.path);
  // No surface: per-pixel effects such as grain belong to the picture's own file only.
  Canvas canvas{cr, nullptr, static_cast<double>(spec.width), static_cast<double>(spec.height), rng};
  spec.draw(canvas);
  cairo_restore(cr);
}

std::pair<int, int> pictureSize(const std::string& path) {
  auto it = index().find(path);
  return it == index().end() ? std::pair<int, int>{0, 0}
                             : std::pair<int, int>{it->second->width, it->second->height};
}

}  // namespace assetgen

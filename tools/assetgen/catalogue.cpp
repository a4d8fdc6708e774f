/*
 * Gathers the recipes of the picture families into one list and runs them, either on a surface of
 * their own or inside another drawing. renderPicture creates the surface and hands it to the
 * caller, who must destroy it. embedPicture and pictureSize find recipes by path through index(),
 * which builds the list and its map on first use and keeps them for the rest of the run.
 */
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
  addWordmark(p);
  addMap(p);

  addHelpPages(p);
  addFlags(p);
  addParticleTextures(p);
  return p;
}

cairo_surface_t* renderPicture(const PictureRecipe& recipe) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, recipe.width, recipe.height);
  cairo_t* cr = cairo_create(s);
  Rng rng(recipe.path);
  Canvas canvas{cr, s, static_cast<double>(recipe.width), static_cast<double>(recipe.height), rng};
  recipe.draw(canvas);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

}  // namespace assetgen

#include <map>

namespace assetgen {

// A family must not call embedPicture or pictureSize while it is adding its pictures: that would
// enter this function again while its static is still being set up, which C++ leaves undefined.
static const std::map<std::string, const PictureRecipe*>& index() {
  static const Pictures all = allPictures();
  static const std::map<std::string, const PictureRecipe*> byPath = [] {
    std::map<std::string, const PictureRecipe*> m;
    // The map points into the static vector above, which does not change once built, so the
    // pointers stay valid. If two recipes share a path, the later one wins.
    for (const PictureRecipe& p : all) m[p.path] = &p;
    return m;
  }();
  return byPath;
}

void embedPicture(cairo_t* cr, const std::string& path, double x, double y, double w, double h) {
  auto it = index().find(path);
  if (it == index().end()) return;
  const PictureRecipe& recipe = *it->second;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The two sides scale separately: a 320 by 320 picture in a 160 by 80 box is drawn at half width
  // and quarter height.
  cairo_scale(cr, w / recipe.width, h / recipe.height);
  cairo_rectangle(cr, 0, 0, recipe.width, recipe.height);
  cairo_clip(cr);
  Rng rng(recipe.path);
  // No surface: per-pixel effects such as grain belong to the picture's own file only.
  Canvas canvas{cr, nullptr, static_cast<double>(recipe.width), static_cast<double>(recipe.height), rng};
  recipe.draw(canvas);
  cairo_restore(cr);
}

std::pair<int, int> pictureSize(const std::string& path) {
  auto it = index().find(path);
  return it == index().end() ? std::pair<int, int>{0, 0}
                             : std::pair<int, int>{it->second->width, it->second->height};
}

}  // namespace assetgen

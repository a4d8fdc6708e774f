// The catalogue of everything the generator makes: each picture family adds its pictures (path,
// pixel size, drawing function) and the sound module its sounds.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rng.h"

namespace assetgen {

// What a drawing function gets: a cleared surface of the picture's pixel size and its own
// generator, seeded from the picture's path.
struct Canvas {
  cairo_t* cr;
  cairo_surface_t* surface;
  double w, h;
  Rng& rng;
};

struct PictureRecipe {
  std::string path;  // relative to the asset folder, e.g. "img/kata/wood/1.png"
  int width, height;
  std::function<void(Canvas&)> draw;
};

struct SoundRecipe {
  std::string path;
  // Mono 16-bit samples at kSampleRate.
  std::function<std::vector<std::int16_t>()> synth;
};

inline constexpr int kSampleRate = 44100;

using Pictures = std::vector<PictureRecipe>;

void addKatanas(Pictures& out);
void addGems(Pictures& out);
void addCreeps(Pictures& out);
void addMaterials(Pictures& out);
void addIcons(Pictures& out);
void addBackgrounds(Pictures& out);
void addWordmark(Pictures& out);
void addMap(Pictures& out);
void addHelpPages(Pictures& out);
void addFlags(Pictures& out);
void addParticleTextures(Pictures& out);

std::vector<SoundRecipe> allSounds();

// Every picture of the game, in a stable order.
Pictures allPictures();

// Draws the catalogue's picture at `path` into the rectangle (x, y, w, h) of another picture, as
// the help pages do to show katanas, gems and buttons. Unknown paths draw nothing.
void embedPicture(cairo_t* cr, const std::string& path, double x, double y, double w, double h);
// The pixel size of a catalogue picture, or (0, 0).
std::pair<int, int> pictureSize(const std::string& path);

}  // namespace assetgen

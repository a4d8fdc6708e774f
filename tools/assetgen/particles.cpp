// Particle pictures: white so that the emitters' colours tint them, except the coin.
#include <cmath>

#include "catalogue.h"
#include "draw.h"

namespace assetgen {

// Nothing is drawn here: each entry stores its path, its size and a function that draws once it is
// given a canvas.
void addParticleTextures(Pictures& out) {
  out.push_back({"img/effect/spark.png", 64, 64, [](Canvas& c) {
                   // The glow goes down first so that the star lies on top of it.
                   glow(c.cr, 32, 32, 30, pal::white, 0.6);
                   starPath(c.cr, 32, 32, 31, 5, 4, 0);
                   setColor(c.cr, pal::white);
                   cairo_fill(c.cr);
                 }});
  out.push_back({"img/effect/slash.png", 128, 128, [](Canvas& c) {
                   // A crescent cut; the emitter spins it.
                   cairo_new_path(c.cr);
                   // With y growing downwards, negative angles trace the upper side. This arc
                   // peaks at 110 - 86 = 24 and the next at 128 - 86 = 42, so the crescent is 18
                   // thick in the middle.
                   cairo_arc(c.cr, 64, 110, 86, -2.6, -0.55);
                   // Runs back from right to left to close one outline; cairo_arc would go the
                   // long way round, under the centre.
                   cairo_arc_negative(c.cr, 64, 128, 86, -0.65, -2.5);
                   cairo_close_path(c.cr);
                   setColor(c.cr, pal::white);
                   cairo_fill(c.cr);
                   glow(c.cr, 64, 34, 40, pal::white, 0.6);
                 }});
  out.push_back({"img/effect/confetti.png", 64, 40, [](Canvas& c) {
                   // A paper strip, a little lighter along one edge so that it flickers as it spins.
                   roundRectPath(c.cr, 4, 6, 56, 28, 4);
                   setColor(c.cr, pal::white);
                   cairo_fill(c.cr);
                   roundRectPath(c.cr, 4, 22, 56, 12, 4);
                   setColor(c.cr, hex(0xc8c8c8));
                   cairo_fill(c.cr);
                 }});
  out.push_back({"img/effect/coin.png", 64, 64, [](Canvas& c) { coin(c.cr, 32, 32, 29); }});
  out.push_back({"img/effect/flame.png", 64, 64, [](Canvas& c) {
                   // The outer circle reaches up to 36 - 30 = 6, so the flame is fully transparent
                   // before its tip at y = 2.
                   cairo_pattern_t* pat = cairo_pattern_create_radial(32, 40, 0, 32, 36, 30);
                   cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 1, 1);
                   cairo_pattern_add_color_stop_rgba(pat, 0.5, 1, 1, 1, 0.55);
                   cairo_pattern_add_color_stop_rgba(pat, 1, 1, 1, 1, 0);
                   smoothClosedPath(c.cr, {{32, 2}, {46, 26}, {56, 44}, {32, 62}, {8, 44}, {18, 26}});
                   cairo_set_source(c.cr, pat);
                   cairo_fill(c.cr);
                   // The context holds its own reference to the pattern; this releases the one
                   // from its creation.
                   cairo_pattern_destroy(pat);
                 }});
}

}  // namespace assetgen

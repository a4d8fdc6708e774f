/*
 * Does nothing for these picture families, sounds and fonts: picture lists stay as they were and
 * returned values are empty.
 */
#include "catalogue.h"
#include "render.h"
namespace assetgen {
void addMaterials(Pictures&) {}
void addIcons(Pictures&) {}
void addBackgrounds(Pictures&) {}
void addMap(Pictures&) {}
void addHelpPages(Pictures&) {}
void addFlags(Pictures&) {}
void addParticleTextures(Pictures&) {}
std::vector<SoundSpec> allSounds() { return {}; }
std::string copyFonts(const std::string&) { return {}; }
}

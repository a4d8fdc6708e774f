/*
 * Gathers the paths of the game's pictures, particles, sounds, fonts and language files into lists
 * of strings. Fixed names come from plain tables and numbered ones are spelled out from a pattern
 * and a range. The rest is derived from the material keys and the language rows, so a new material
 * or language joins the lists without a change here. No file is opened; the caller gets names
 * only.
 */
#include "game/app/GameFiles.h"

#include <algorithm>
#include <utility>

#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/Sound.h"
#include "game/text/LanguageTable.h"

namespace {

// A run of pictures whose names differ only by a number. The pattern is handed to formatText as
// its format with one int, so it must hold a single %d. Both ends count: "img/gem/pp/pp%d.png"
// with 1 and 8 gives pp1.png up to pp8.png.
struct NumberedFamily {
  const char* pattern;
  int first, last;
};

// Numbered picture families: katanas by tier, gems by colour up to each colour's top level, creeps.
constexpr NumberedFamily kNumberedPictures[] = {
    {"img/kata/wood/%d.png", 1, 30},      {"img/kata/normal/%d.png", 1, 115},
    {"img/kata/best/%d.png", 1, 35},      {"img/gem/red/r%d.png", 1, 10},
    {"img/gem/green/g%d.png", 1, 11},     {"img/gem/pink/p%d.png", 1, 11},
    {"img/gem/pp/pp%d.png", 1, 8},        {"img/gem/blue/b%d.png", 1, 8},
    {"img/gem/yellow/y%d.png", 1, 10},    {"img/gem/orange/or%d.png", 1, 10},
    {"img/mons/slime/b%d.png", 1, 10},    {"img/mons/slime/f%d.png", 1, 24},
    {"img/mons/hm/hm%d.png", 1, 10},      {"img/mons/wing/w%d.png", 1, 5},
    {"img/help/h%d.jpg", 1, 5},           {"img/mons/slime/b%d_step.png", 1, 10},
    {"img/mons/hm/hm%d_step.png", 1, 10}, {"img/mons/wing/w%d_step.png", 1, 5},
};

// Pictures entered one by one. The help pictures h11 and h12 stand here as .png files, while the
// numbered help family covers only the .jpg files 1 to 5.
const char* const kPictures[] = {
    "img/load/bgB.png",       "img/load/logo.png",        "img/load/btLoad.png",    "img/bg/banner.jpg",
    "img/load/wordmark.png",  "img/mons/crown.png",       "img/mons/aura.png",      "img/bg/bg00.png",
    "img/bg/bgB80.png",       "img/bg/bg1.jpg",           "img/bg/bg3.jpg",         "img/bg/bgSS.jpg",
    "img/bg/bgshelf.jpg",     "img/bg/bgshelfG.jpg",      "img/help/h11.png",       "img/help/h12.png",
    "img/icon/btmenu.png",    "img/icon/btBt.png",        "img/icon/btArrB.png",    "img/icon/btArr.png",
    "img/icon/coin.png",      "img/icon/btKataShelf.png", "img/icon/btmine.png",    "img/icon/btHp1.png",
    "img/icon/btHp2.png",     "img/icon/sOn.png",         "img/icon/sOff.png",      "img/icon/mOn.png",
    "img/icon/mOff.png",      "img/icon/bthow.png",       "img/icon/btlock.png",    "img/icon/btUpdate.png",
    "img/icon/btUp.png",      "img/icon/btStart.png",     "img/icon/btSmith.png",   "img/icon/btSetting.png",
    "img/icon/btRestart.png", "img/icon/btQuest.png",     "img/icon/btMore.png",    "img/icon/btLike.png",
    "img/icon/btLibary.png",  "img/icon/btKata.png",      "img/icon/btEffect.png",  "img/icon/btDungeon.png",
    "img/icon/btCraftF.png",  "img/icon/btCombine.png",   "img/icon/btBag.png",     "img/icon/inviB.png",
    "img/icon/fBall.png",     "img/icon/btcm1.png",       "img/icon/btcm2.png",     "img/icon/btSelect.png",
    "img/icon/btRf.png",      "img/icon/btQtray.png",     "img/icon/btQbt.png",     "img/icon/btMove.png",
    "img/icon/btHit.png",     "img/icon/btDameOff.png",   "img/icon/btCoinOff.png", "img/icon/btCore.png",
    "img/icon/btBtM.png",     "img/icon/btBonusRf.png",   "img/icon/btAdd.png",
};

const char* const kParticles[] = {
    "img/effect/Slash.plist",   "img/effect/GoldRain.plist", "img/effect/CraftDone.plist",
    "img/effect/flame.plist",   "img/effect/sun.plist",      "img/effect/sunCore.plist",
    "img/effect/red.plist",     "img/effect/green.plist",    "img/effect/pink.plist",
    "img/effect/pp.plist",      "img/effect/blue.plist",     "img/effect/yellow.plist",
    "img/effect/orange.plist",  "img/effect/burst.plist",    "img/effect/sparks.plist",
    "img/effect/confetti.plist"};

// Literal paths stand beside the constants of the sound service; where a constant is used, a
// changed path is picked up here by itself.
const char* const kSounds[] = {
    "sound/Misu.wav",    "sound/Pickup_Coin26.wav", "sound/owww.wav", sounds::tap,    sounds::katanaHit,
    sounds::katanaBreak, sounds::creepDeath,        sounds::victory,  sounds::defeat, sounds::titleMusic,
    sounds::forge,       sounds::rockCrack,         sounds::levelUp,  sounds::unlock, sounds::refusal};

// Takes the table as an array reference, so its length comes from the type and entries can be
// added without keeping a count. Each path is copied into a string of its own.
template <class List>
std::vector<std::string> listOf(const List& items) {
  return std::vector<std::string>(std::begin(items), std::end(items));
}

}  // namespace

GameFileList gameAssets() {
  GameFileList all;
  all.pictures = listOf(kPictures);
  for (const auto& family : kNumberedPictures)
    for (int n = family.first; n <= family.last; ++n) all.pictures.push_back(formatText(family.pattern, n));
  // The file name is the key's own name, so renaming a material key also changes the picture
  // expected in img/mate.
  for (const keys::IntKey& material : keys::materials)
    all.pictures.push_back(formatText("img/mate/%s.png", material.name));
  all.particles = listOf(kParticles);
  all.sounds = listOf(kSounds);
  for (const LanguageRow& language : kLanguageRows) {
    all.pictures.push_back(language.flag);
    // No separator is added between the two parts, so the slash has to come from the folder or the
    // file name.
    all.languages.push_back(std::string(kLanguageFolder) + language.file);
    // Languages of one script may share a font; it is checked once.
    if (std::find(all.fonts.begin(), all.fonts.end(), language.font) == all.fonts.end())
      all.fonts.push_back(language.font);
  }
  return all;
}

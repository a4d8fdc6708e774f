// The generator's promises: every picture is drawn the same way every time, pictures that the
// game lays over each other agree in size, and the sounds join and end cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "catalogue.h"
#include "layout.h"
#include "render.h"

namespace assetgen {
namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(Catalogue, EveryPictureHasOnePathAKnownFormatAndASaneSize) {
  std::set<std::string> seen;
  for (const PictureRecipe& p : allPictures()) {
    EXPECT_TRUE(seen.insert(p.path).second) << p.path << " is drawn twice";
    EXPECT_TRUE(endsWith(p.path, ".png") || endsWith(p.path, ".jpg")) << p.path;
    EXPECT_GE(std::min(p.width, p.height), 1) << p.path;
    EXPECT_LE(std::max(p.width, p.height), 4096) << p.path;
  }
}

// One picture of each family, including the ones that embed other pictures.
const char* const kSamples[] = {"img/kata/wood/3.png",    "img/kata/best/35.png",      "img/gem/pp/pp8.png",
                                "img/mons/slime/b10.png", "img/mons/hm/hm7.png",       "img/mons/wing/w2.png",
                                "img/mate/Lithium.png",   "img/icon/btlock.png",       "img/bg/bg1.jpg",
                                "img/help/h12.png",       "language/langimg/hindi.jpg"};

TEST(Catalogue, DrawsTheSamePixelsEveryTime) {
  Pictures all = allPictures();
  for (const char* path : kSamples) {
    auto it = std::find_if(all.begin(), all.end(), [&](const PictureRecipe& p) { return p.path == path; });
    ASSERT_NE(it, all.end()) << path;
    cairo_surface_t* a = renderPicture(*it);
    cairo_surface_t* b = renderPicture(*it);
    const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(a)) * it->height;
    EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b), bytes), 0)
        << path;
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
  }
}

TEST(Map, TheLockCoversOneRoomWhereTheGameCentresIt) {
  auto [mapW, mapH] = pictureSize("img/bg/bg1.jpg");
  (void)mapH;
  auto [lockW, lockH] = pictureSize("img/icon/btlock.png");
  ASSERT_GT(mapW, 0);
  ASSERT_GT(lockW, 0);
  EXPECT_NEAR(3.0 * lockW, mapW, 2.0);
  // The game scales the lock by 480 / the map's width in design units: one unit per pixel of
  // width times 480 / 2048.
  const double lockUnitsH = lockH * 480.0 / 2048.0;
  // The game centres the rooms of the bottom and top rows at these heights (0.485 and 1.435 of
  // 0.4 of the 320-unit screen height).
  const double roomCentreY[] = {0.485 * 128, 1.435 * 128};
  for (int row = 0; row < 2; ++row)
    EXPECT_NEAR((row + 0.5) * lockUnitsH, roomCentreY[row], 3.0) << "row " << row;
  // Both rows leave a band at the top of the screen for the entrance and the menu.
  EXPECT_LT(2 * lockUnitsH, 300.0);
}

std::vector<std::int16_t> soundAt(const std::string& path) {
  for (const SoundRecipe& s : allSounds())
    if (s.path == path) return s.synth();
  ADD_FAILURE() << "no sound " << path;
  return {};
}

TEST(Sounds, TheMusicLoopsWithoutAClick) {
  for (const char* path : {"sound/Misu.wav", "sound/title.wav"}) {
    SCOPED_TRACE(path);
    std::vector<std::int16_t> tune = soundAt(path);
    ASSERT_GT(tune.size(), 2u);
    const double seconds = static_cast<double>(tune.size()) / kSampleRate;
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 90.0);
    int largestStep = 0;
    for (std::size_t i = 1; i < tune.size(); ++i)
      largestStep = std::max(largestStep, std::abs(tune[i] - tune[i - 1]));
    // Going from the last sample back to the first is no bigger a step than the tune takes anyway.
    EXPECT_LE(std::abs(tune.front() - tune.back()), largestStep);
  }
}

TEST(Sounds, EffectsAreShortAndStartAndEndInSilence) {
  struct Case {
    const char* path;
    double longest;  // seconds
  };
  const Case cases[] = {
      {"sound/Pickup_Coin26.wav", 1}, {"sound/owww.wav", 1},          {"sound/tap.wav", 0.15},
      {"sound/katana_hit.wav", 0.5},  {"sound/creep_death.wav", 0.8}, {"sound/katana_break.wav", 1},
      {"sound/victory.wav", 2.5},     {"sound/defeat.wav", 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<std::int16_t> s = soundAt(c.path);
    ASSERT_FALSE(s.empty());
    EXPECT_LT(std::abs(s.front()), 200);
    EXPECT_LT(std::abs(s.back()), 200);
    EXPECT_LE(s.size(), static_cast<std::size_t>(c.longest * kSampleRate));
  }
}

}  // namespace
}  // namespace assetgen

/*
 * These tests pin down how pictures are sized from their file headers, cached, decoded on demand
 * and picked for decoding ahead. Each test writes its own files into a temporary folder, which the
 * fixture registers as a search path, so a PictureCache finds them by bare name. Loading settles
 * the size from the header; asking for a surface or for alpha brings in the pixels. Order
 * therefore matters in many tests: a file is rewritten, or a state checked, between the load and
 * the first such question. The later tests feed draws to a CoverFinder through a stub render
 * target and check which pictures it decodes or lists.
 */
#include "engine/gfx/picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/gfx/covered_draws.h"
#include "engine/gfx/decode_together.h"
#include "engine/gfx/picture_size.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A folder of picture files written by the test: PNG and JPEG of known sizes and alpha.
struct PictureFiles : ::testing::Test {
  // The process id keeps test processes that run at the same time out of each other's folder.
  // Tests within one process reuse the path, which works because TearDown removes it after each of
  // them.
  fs::path folder = fs::path(::testing::TempDir()) / ("tg_pictures_" + std::to_string(::getpid()));
  AssetReader assets;

  void SetUp() override {
    fs::create_directories(folder);
    assets.addSearchPath(folder.string());
  }
  void TearDown() override { fs::remove_all(folder); }

  // Every pixel of alpha `alpha`; saved as PNG, or as JPEG (which has no alpha).
  std::string write(const std::string& name, int w, int h, Uint8 alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // SDL_FillRect stores the mapped value without blending, so the alpha reaches the file exactly
    // as given.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, alpha));
    std::string file = (folder / name).string();
    bool jpeg = name.ends_with(".jpg");
    int failed = jpeg ? IMG_SaveJPG(s, file.c_str(), 90) : IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    // This has to be EXPECT: the ASSERT macros return without a value, which a function returning
    // a string cannot do.
    EXPECT_EQ(failed, 0) << IMG_GetError();
    return file;
  }
  // Binary mode keeps the \r\n inside a PNG signature from being translated. The stream is a
  // temporary, so the file is flushed and closed before the function returns.
  void writeBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
};

// Width and height differ in the first two cases, so swapping them would show. 300 and 260 do not
// fit in one byte, so reading the bytes in the wrong order would show too.
TEST_F(PictureFiles, SizeComesFromTheHeaderOfPngAndJpeg) {
  struct Case {
    const char* name;
    int w, h;
  } cases[] = {{"wide.png", 300, 17}, {"tall.jpg", 21, 260}, {"square.png", 1, 1}};
  for (const auto& c : cases) {
    auto size = readPictureSize(write(c.name, c.w, c.h, 255));
    ASSERT_TRUE(size) << c.name;
    EXPECT_EQ(size->width, c.w) << c.name;
    EXPECT_EQ(size->height, c.h) << c.name;
  }
}

TEST_F(PictureFiles, DamagedOrForeignHeadersGiveNoSize) {
  // The explicit lengths here and below are needed because the bytes contain zeros, where a plain
  // C string would end. A changed literal needs its count changed as well.
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8);
  // In order: no bytes, a chunk name cut short, a width of 0 with a height of 5, a JPEG whose scan
  // starts before any frame header, a segment length of 1 although the length counts its own two
  // bytes, and plain text.
  const std::pair<const char*, std::string> cases[] = {
      {"empty.png", ""},
      {"cut.png", png + std::string("\0\0\0\x0dIH", 6)},
      {"zero.png", png + std::string("\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x05", 16)},
      {"jpegWithoutFrame.jpg", std::string("\xFF\xD8\xFF\xDA\0\x02", 6)},
      {"jpegBadLength.jpg", std::string("\xFF\xD8\xFF\xE0\0\x01", 6)},
      {"text.png", "not a picture at all"}};
  for (const auto& [name, bytes] : cases) {
    writeBytes(name, bytes);
    EXPECT_FALSE(readPictureSize((folder / name).string())) << name;
  }
  EXPECT_FALSE(readPictureSize((folder / "missing.png").string()));
}

// Headers alone: the cache must decide from them, before any pixel is decoded.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores numbers with the highest byte first: 12000 is 0x2EE0 and is written as 00 00 2E E0.
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
  return bytes;
}

// Start of image, then a baseline frame header up to its dimensions. JPEG puts height before
// width, hence the swapped order in the loop.
std::string jpegHeader(std::uint16_t width, std::uint16_t height) {
  std::string bytes("\xFF\xD8\xFF\xC0\0\x11\x08", 7);
  for (std::uint16_t v : {height, width}) bytes += {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
  return bytes;
}

// The limit itself is still accepted, and one side beyond it is enough for refusal. 0x80000000 is
// one more than a signed 32-bit int can hold, so a careless conversion would turn it negative and
// slip under the limit.
TEST_F(PictureFiles, PicturesLargerThanTheLimitOnASideAreThePlaceholder) {
  struct Case {
    const char* name;
    std::string bytes;
    bool refused;
  } cases[] = {
      {"huge.png", pngHeader(12000, 12000), true},
      {"wide.png", pngHeader(kLargestPictureSide + 1, 10), true},
      {"tall.jpg", jpegHeader(10, kLargestPictureSide + 1), true},
      {"beyondInt.png", pngHeader(0x80000000u, 10), true},
      {"atTheLimit.png", pngHeader(kLargestPictureSide, kLargestPictureSide), false},
      {"atTheLimit.jpg", jpegHeader(kLargestPictureSide, 1), false},
  };
  PictureCache cache(assets);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(c.name, c.bytes);
    PicturePtr picture = cache.load(c.name);
    // The accepted files hold no pixel data, so a false here also shows that neither loading nor
    // this question tried to decode them.
    EXPECT_EQ(picture->isPlaceholder(), c.refused);
    if (c.refused) {
      EXPECT_EQ(picture->designSize(), kPlaceholderSize);
    }
  }
}

TEST_F(PictureFiles, AFileThatGrewAfterItsHeaderWasReadIsNotTaken) {
  write("swapped.png", 16, 16, 255);
  PictureCache cache(assets);
  PicturePtr picture = cache.load("swapped.png");
  write("swapped.png", 64, 64, 255);
  // The size was fixed at 16 by 16 on loading. The 64 by 64 pixels found now do not match it, so
  // the placeholder is shown at the promised size and the layout does not shift.
  ASSERT_TRUE(picture->surface());
  EXPECT_EQ(picture->surface()->w, 16);
  EXPECT_TRUE(picture->isPlaceholder());
}

TEST_F(PictureFiles, LoadingKnowsTheSizeButDecodesOnlyWhenPixelsAreWanted) {
  write("panel.png", 128, 64, 255);
  PictureCache cache(assets);
  PicturePtr picture = cache.load("panel.png");
  EXPECT_EQ(picture->designSize(), (Size{128 / kPixelsPerDesignUnit, 64 / kPixelsPerDesignUnit}));
  EXPECT_EQ(picture->pixelWidth(), 128);
  // Overwriting the file before the first draw shows that nothing was read but the header.
  write("panel.png", 128, 64, 0);
  // This question triggers the decoding and so sees the second, fully transparent file. That file
  // is accepted because its size still matches the header read earlier.
  EXPECT_TRUE(picture->isInvisible());
  EXPECT_FALSE(picture->isPlaceholder());
}

// Opaque and invisible are not opposites: alpha 128 is neither. A JPEG has no alpha and so counts
// as opaque.
TEST_F(PictureFiles, AlphaIsMeasuredOnceDecoded) {
  write("solid.png", 8, 8, 255);
  write("clear.png", 8, 8, 0);
  write("half.png", 8, 8, 128);
  write("photo.jpg", 8, 8, 255);
  PictureCache cache(assets);
  struct Case {
    const char* name;
    bool opaque, invisible;
  } cases[] = {{"solid.png", true, false},
               {"clear.png", false, true},
               {"half.png", false, false},
               {"photo.jpg", true, false}};
  for (const auto& c : cases) {
    PicturePtr p = cache.load(c.name);
    EXPECT_EQ(p->isOpaque(), c.opaque) << c.name;
    EXPECT_EQ(p->isInvisible(), c.invisible) << c.name;
  }
}

TEST_F(PictureFiles, UndecodablePixelsBehindAGoodHeaderShowTheCheckerboardAtThatSize) {
  // A PNG header with nothing after it: the size reads, the pixels do not.
  writeBytes("broken.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x30\0\0\0\x20", 24));
  PictureCache cache(assets);
  PicturePtr picture = cache.load("broken.png");
  // 0x30 in the header is 48. The size stays known even though canLoad, which also needs the
  // pixels, says no.
  EXPECT_EQ(picture->pixelWidth(), 48);
  EXPECT_FALSE(cache.canLoad("broken.png"));
  ASSERT_TRUE(picture->surface());
  EXPECT_EQ(picture->surface()->w, 48);
  EXPECT_TRUE(picture->isPlaceholder());
}

// The requests must go upwards, since a denser surface is kept once made. Width is density times
// design width, so half the file's density gives 240 pixels, full density 480, and double density
// stays at 480.
TEST_F(PictureFiles, PixelsAreKeptAtTheLargestDensityAskedFor) {
  write("bg.jpg", 480, 320, 255);
  PictureCache cache(assets);
  PicturePtr picture = cache.load("bg.jpg");
  const float design = picture->designSize().width;
  EXPECT_EQ(picture->surfaceFor(480 / design / 2)->w, 240) << "half the file's density";
  EXPECT_EQ(picture->surfaceFor(480 / design)->w, 480) << "decoded again for a denser output";
  EXPECT_EQ(picture->surfaceFor(480 / design * 2)->w, 480) << "never more than the file has";
}

TEST_F(PictureFiles, DecodingTogetherGivesWhatDecodingInTurnGives) {
  write("solid.png", 64, 32, 255);
  write("half.png", 64, 32, 128);
  write("photo.jpg", 64, 32, 255);
  writeBytes("broken.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x30\0\0\0\x20", 24));
  const char* names[] = {"solid.png", "half.png", "photo.jpg", "broken.png"};
  // Two separate caches, so that the pictures decoded in turn cannot reuse pixels made by the
  // joint decoding.
  PictureCache together(assets), inTurn(assets);
  // The list starts with a null and names each picture twice, nine entries in all, so
  // decodeTogether has to cope with both. The raw pointers stay valid because the cache keeps
  // holding the pictures.
  std::vector<const Picture*> list{nullptr};
  for (const char* name : names) list.insert(list.end(), 2, together.load(name).get());  // named twice
  // Half the density of the 64 pixel files, so they are shrunk to 32 pixels and the comparison
  // covers scaling as well as decoding.
  const float density = 64 / together.load("solid.png")->designSize().width / 2;
  decodeTogether(list, density);
  for (const char* name : names) {
    const PicturePtr made = together.load(name), alone = inTurn.load(name);
    // Checked before surfaceFor, which would decode the picture itself and hide a picture that
    // decodeTogether had skipped.
    ASSERT_TRUE(made->isDecoded()) << name;
    SDL_Surface* expected = alone->surfaceFor(density);
    SDL_Surface* got = made->surfaceFor(density);
    ASSERT_TRUE(got && expected) << name;
    ASSERT_EQ(got->w, expected->w) << name;
    ASSERT_EQ(got->h, expected->h) << name;
    EXPECT_EQ(got->format->format, expected->format->format) << name;
    // Compared row by row because the pitch may include padding that differs between surfaces.
    // Only the w * 4 bytes of real pixels count.
    for (int y = 0; y < got->h; ++y)
      EXPECT_EQ(std::memcmp(static_cast<Uint8*>(got->pixels) + y * got->pitch,
                            static_cast<Uint8*>(expected->pixels) + y * expected->pitch, got->w * 4),
                0)
          << name << ", row " << y;
    EXPECT_EQ(made->isPlaceholder(), alone->isPlaceholder()) << name;
    EXPECT_EQ(made->isOpaque(), alone->isOpaque()) << name;
    EXPECT_EQ(made->isInvisible(), alone->isInvisible()) << name;
  }
}

// Fills the output with any draw of this width or more, at `density` output pixels a design unit.
struct WideDrawsFill final : RenderTarget {
  explicit WideDrawsFill(float density = 0) : density(density) {}
  void clear(Color) override {}
  void drawPicture(const PictureDraw&) override {}
  void fillRect(const Rect&, Color, std::uint8_t) override {}
  void pushClip(const Rect&) override {}
  void popClip() override {}
  // Only the width is looked at, so a draw of 200 by 10 passes as filling the output.
  bool fillsOutput(const PictureDraw& draw) const override { return draw.size.width >= 100; }
  float pixelDensity() const override { return density; }
  float density;
};

TEST_F(PictureFiles, OnlyPicturesDrawnFromTheLastCoverOnAreDecodedAhead) {
  for (const char* name : {"below.png", "cover.png", "above.png", "clear.png", "seen.png"})
    write(name, 4, 4, 255);
  PictureCache cache(assets);
  // Decodes the picture now, so that the finder has no reason to list it later.
  cache.load("seen.png")->surface();
  WideDrawsFill target;
  CoverFinder finder(target);
  const auto draw = [&](const char* name, float width, std::uint8_t opacity = 255) {
    PictureDraw d;
    d.picture = cache.load(name).get();
    d.size = {width, 10};
    d.opacity = opacity;
    finder.drawPicture(d);
  };
  draw("below.png", 10);  // hidden if the cover is opaque: left for drawing to decide
  draw("cover.png", 200);
  draw("above.png", 10);
  draw("above.png", 10);
  // The file itself is opaque; it is the draw's opacity of 0 that keeps this picture off the list.
  draw("clear.png", 10, 0);  // never drawn
  draw("seen.png", 10);      // decoded already
  std::vector<const Picture*> shown = finder.undecodedShown();
  // above.png was drawn twice and may be listed twice, and the order of pointers depends on
  // allocation. Sorting both lists and dropping repeats leaves only the question of which pictures
  // are in them.
  std::sort(shown.begin(), shown.end());
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  std::vector<const Picture*> expected{cache.load("cover.png").get(), cache.load("above.png").get()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shown, expected);
}

TEST_F(PictureFiles, ReleasingForgetsOnlyPicturesNothingElseHolds) {
  write("kept.png", 4, 4, 255);
  write("dropped.png", 4, 4, 255);
  PictureCache cache(assets);
  PicturePtr kept = cache.load("kept.png");
  // Only the id is kept. Holding the PicturePtr would count as a use and stop releaseUnused from
  // dropping the picture, whereas this temporary is gone at the end of the statement.
  const std::uint64_t droppedId = cache.load("dropped.png")->id();
  const std::uint64_t missingId = cache.load("missing.png")->id();
  cache.releaseUnused();
  EXPECT_EQ(cache.load("kept.png"), kept);
  EXPECT_NE(cache.load("dropped.png")->id(), droppedId) << "read again from its file";
  EXPECT_EQ(cache.load("dropped.png")->designSize(), kept->designSize());
  EXPECT_EQ(cache.load("missing.png")->id(), missingId)
      << "a missing picture is reported once, not once a scene";
}

TEST_F(PictureFiles, ABackdropAskedWhetherItHidesWhatLiesBelowIsDecodedAtItsDrawnSize) {
  write("backdrop.jpg", 480, 320, 255);
  write("veil.png", 48, 32, 128);
  PictureCache cache(assets);
  const PicturePtr backdrop = cache.load("backdrop.jpg"), veil = cache.load("veil.png");
  // Half the file's density: the 480 pixel backdrop should come out 240 pixels wide.
  WideDrawsFill target(480 / backdrop->designSize().width / 2);
  CoverFinder finder(target);
  for (const Picture* picture : {backdrop.get(), veil.get()}) {
    PictureDraw d;
    d.picture = picture;
    d.size = {200, 10};
    finder.drawPicture(d);
  }
  // The veil also fills the output, but at alpha 128 it must not count as hiding the backdrop, or
  // this would be 1.
  EXPECT_EQ(finder.hiddenDraws(), 0u) << "the backdrop is the first draw";
  ASSERT_TRUE(backdrop->isDecoded());
  EXPECT_EQ(backdrop->surface()->w, 240) << "shrunk to the target's density, as drawing it would";
}

}  // namespace

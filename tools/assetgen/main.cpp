// assetgen: makes every picture, sound and font file of the game, deterministically.
//   assetgen --out FOLDER [--only PREFIXES] [--font GAME_FILE=SYSTEM_FILE]...
//                                                       write the assets under FOLDER, the fonts
//                                                       copied from the system's font files
//   assetgen --contact-sheet FILE [--width PX] [--zoom F] [--only PREFIXES]
//                                                       render the pictures into one review PNG
// PREFIXES is a comma-separated list of path beginnings, e.g. img/kata/best,img/gem.
//   assetgen --list [--font ...]               print every path that --out writes
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "catalogue.h"
#include "image_io.h"
#include "render.h"

using namespace assetgen;

namespace {

int usage(const char* why) {
  std::fprintf(stderr,
               "assetgen: %s\n"
               "usage: assetgen --out FOLDER [--only PREFIXES] [--font GAME_FILE=SYSTEM_FILE]...\n"
               "       assetgen --contact-sheet FILE [--width PIXELS] [--zoom FACTOR] [--only PREFIXES]\n"
               "       assetgen --list [--font GAME_FILE=SYSTEM_FILE]...\n",
               why);
  return 2;
}

bool endsWith(const std::string& s, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Whether the path starts with one of the comma-separated prefixes (an empty list matches all).
bool matchesAny(const std::string& path, const std::string& prefixes) {
  if (prefixes.empty()) return true;
  std::size_t start = 0;
  // After a trailing comma start equals size(), where substr is still valid and gives an empty
  // piece.
  while (start <= prefixes.size()) {
    std::size_t comma = prefixes.find(',', start);
    std::string p = prefixes.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // An rfind limited to position 0 tests only the beginning of the path. Empty pieces are
    // skipped because an empty prefix would match every path, so "img/gem,," selects the same
    // files as "img/gem".
    if (!p.empty() && path.rfind(p, 0) == 0) return true;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return false;
}

// Runs on a worker thread. The extension of the recipe's path picks the encoder, and the folders
// are made first so that a failure there costs no rendering.
std::string writePicture(const PictureRecipe& recipe, const std::string& folder) {
  const std::string file = folder + "/" + recipe.path;
  if (std::string err = makeParentFolders(file); !err.empty()) return err;
  cairo_surface_t* s = renderPicture(recipe);
  std::string err;
  if (endsWith(recipe.path, ".jpg"))
    err = writeJpeg(s, file, 88);
  else if (endsWith(recipe.path, ".png"))
    err = writePng(s, file);
  else
    err = recipe.path + ": unknown picture format";
  // Reached after success, a failed write and an unknown format alike, so the surface is released
  // in each case.
  cairo_surface_destroy(s);
  return err;
}

std::string writeSound(const SoundRecipe& recipe, const std::string& folder) {
  const std::string file = folder + "/" + recipe.path;
  if (std::string err = makeParentFolders(file); !err.empty()) return err;
  return writeWav(recipe.synth(), kSampleRate, file);
}

// Runs the jobs on a few threads; returns every error message.
std::vector<std::string> runAll(const std::vector<std::function<std::string()>>& jobs) {
  // Hands out job indexes. The increment is atomic, so no two threads get the same job, and a
  // thread stops at its first index past the end.
  std::atomic<std::size_t> next{0};
  std::mutex m;
  std::vector<std::string> errors;
  // hardware_concurrency may return 0 when the count is unknown; the clamp then still gives one
  // thread.
  const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < n; ++t)
    threads.emplace_back([&] {
      for (std::size_t i; (i = next++) < jobs.size();) {
        // Runs outside the lock so jobs overlap. A job must report failure through its text, since
        // an exception leaving a thread ends the program.
        std::string err = jobs[i]();
        if (!err.empty()) {
          std::lock_guard<std::mutex> lock(m);
          errors.push_back(std::move(err));
        }
      }
    });
  // The threads use this function's locals by reference, so all must finish before it returns.
  for (auto& t : threads) t.join();
  return errors;
}

int generate(const std::string& folder, const std::string& only, const std::vector<FontCopy>& fonts) {
  const auto start = std::chrono::steady_clock::now();
  Pictures pictures = allPictures();
  std::vector<SoundRecipe> sounds = allSounds();
  std::vector<std::function<std::string()>> jobs;
  // The biggest pictures first, so no thread is left with a long one at the end.
  std::stable_sort(pictures.begin(), pictures.end(), [](const PictureRecipe& a, const PictureRecipe& b) {
    return static_cast<long>(a.width) * a.height > static_cast<long>(b.width) * b.height;
  });
  for (const SoundRecipe& s : sounds)
    if (matchesAny(s.path, only)) jobs.push_back([&s, &folder] { return writeSound(s, folder); });
  for (const PictureRecipe& p : pictures)
    if (matchesAny(p.path, only)) jobs.push_back([&p, &folder] { return writePicture(p, folder); });
  std::vector<std::string> errors = runAll(jobs);
  if (matchesAny("fonts/", only))
    if (std::string err = copyFonts(fonts, folder); !err.empty()) errors.push_back(err);
  for (const std::string& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
  if (!errors.empty()) return 1;
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: wrote %zu files to %s in %.1f s\n", jobs.size(), folder.c_str(), secs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, sheet, only;
  int sheetWidth = 2400;
  double thumbScale = 1.0;
  bool list = false;
  std::vector<FontCopy> fonts;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // The argument after the option, or null when the option ends the command line.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--out") {
      const char* v = value();
      if (!v) return usage("--out needs a folder");
      out = v;
    } else if (a == "--contact-sheet") {
      const char* v = value();
      if (!v) return usage("--contact-sheet needs a file name");
      sheet = v;
    } else if (a == "--only") {
      const char* v = value();
      if (!v) return usage("--only needs a path prefix");
      only = v;
    } else if (a == "--width") {
      const char* v = value();
      if (!v) return usage("--width needs a number of pixels");
      sheetWidth = std::atoi(v);
      if (sheetWidth < 200 || sheetWidth > 20000) return usage("--width must be between 200 and 20000");
    } else if (a == "--zoom") {
      const char* v = value();
      if (!v) return usage("--zoom needs a factor");
      thumbScale = std::atof(v);
      if (thumbScale < 0.1 || thumbScale > 10) return usage("--zoom must be between 0.1 and 10");
    } else if (a == "--font") {
      const char* v = value();
      FontCopy font;
      if (!v || !parseFontCopy(v, font)) return usage("--font needs GAME_FILE=SYSTEM_FILE");
      fonts.push_back(font);
    } else if (a == "--list") {
      list = true;
    } else {
      return usage(("unknown argument " + a).c_str());
    }
  }
  if (list) {
    for (const PictureRecipe& p : allPictures()) std::printf("%s\n", p.path.c_str());
    for (const SoundRecipe& s : allSounds()) std::printf("%s\n", s.path.c_str());
    for (const FontCopy& f : fonts) std::printf("%s\n", f.target.c_str());
    return 0;
  }
  if (!sheet.empty()) {
    Pictures chosen;
    for (PictureRecipe& p : allPictures())
      if (matchesAny(p.path, only)) chosen.push_back(std::move(p));
    if (chosen.empty()) return usage("no picture matches --only");
    std::string err = writeContactSheet(chosen, sheet, sheetWidth, thumbScale);
    if (!err.empty()) {
      std::fprintf(stderr, "assetgen: %s\n", err.c_str());
      return 1;
    }
    return 0;
  }
  if (out.empty()) return usage("nothing to do");
  return generate(out, only, fonts);
}

/*
 * Tries each file on the game's list with a loader for its kind and reports those that are missing
 * or unreadable. One Checker goes through the list, writes a line for each problem and counts
 * them, and the count decides the result. During the check the running context uses the given
 * assets and the engine's log is silenced; both are undone before the summary is written.
 */
#include "platform/desktop/check_data.h"

#include <SDL.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <ostream>

#include "engine/assets/asset_reader.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/gfx/particle_file.h"
#include "engine/gfx/picture.h"
#include "engine/ui/label.h"
#include "game/app/GameFiles.h"
#include "game/text/Languages.h"

namespace platform {
namespace {

// Each check asks present first and stops if the file is missing, so a missing file gives one line
// and not a second about its content. The reader and the stream are held by reference and must
// outlive the checker.
class Checker {
 public:
  Checker(const engine::AssetReader& assets, std::ostream& err)
      : assets_(assets), err_(err), pictures_(assets) {}

  void picture(const std::string& path) {
    if (present(path) && !pictures_.canLoad(path)) problem(path, "cannot be decoded as a picture");
  }
  void particle(const std::string& path) {
    if (present(path) && !engine::loadEmitterSettings(assets_, path)) problem(path, "is not a particle file");
  }
  void sound(const std::string& path) {
    if (!present(path)) return;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // SDL opens the file itself and so needs its resolved path. It allocates the buffer only on
    // success, which is why the failing branch frees nothing.
    if (!SDL_LoadWAV(assets_.resolve(path)->c_str(), &spec, &buffer, &length)) {
      problem(path, std::string("is not a WAV sound: ") + SDL_GetError());
      return;
    }
    SDL_FreeWAV(buffer);
  }
  void font(const std::string& path) {
    if (present(path) && !engine::Label::canLoadFont(path)) problem(path, "is not a TrueType font");
  }
  void language(const std::string& path) {
    if (!present(path)) return;
    std::string why;
    auto text = assets_.readText(path, Languages::kMaxFileBytes, &why);
    if (!text) return problem(path, why);
    rapidjson::Document doc;
    // The iterative parser does not recurse, so a deeply nested file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text->c_str(), text->size());
    if (doc.HasParseError()) {
      problem(path, std::string("is not valid JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) +
                        " at byte " + std::to_string(doc.GetErrorOffset()));
      return;
    }
    // GetObject may only be called on an object, so this test has to come before the loop.
    if (!doc.IsObject()) return problem(path, "is not a JSON object");
    for (const auto& member : doc.GetObject())
      if (!member.value.IsString())
        problem(path, std::string("key \"") + member.name.GetString() + "\" is not a text");
  }
  // The result is 1 however many problems there are; a count used as an exit status could wrap,
  // with 256 reading as 0.
  int result() const { return problems_ == 0 ? 0 : 1; }
  int problems() const { return problems_; }

 private:
  bool present(const std::string& path) {
    if (assets_.exists(path)) return true;
    problem(path, "is missing");
    return false;
  }
  void problem(const std::string& path, const std::string& what) {
    ++problems_;
    err_ << "check-data: " << path << " " << what << "\n";
  }

  const engine::AssetReader& assets_;
  std::ostream& err_;
  engine::PictureCache pictures_;
  int problems_ = 0;
};

// The check reports problems itself; the engine's own lines about them would only repeat them.
void quiet(engine::LogLevel, std::string_view, std::string_view) {}

}  // namespace

int checkGameData(engine::AssetReader& assets, std::ostream& err) {
  // Fonts are found the way labels find them: through the running context's asset reader.
  engine::Context previous = engine::Context::current();
  // Only the asset reader is replaced in this copy. The function must not return before the
  // previous context is installed again.
  engine::Context withAssets = previous;
  withAssets.assets = &assets;
  engine::Context::install(withAssets);
  engine::setLogSink(&quiet);
  Checker check(assets, err);
  GameFileList all = gameAssets();
  for (const auto& p : all.pictures) check.picture(p);
  for (const auto& p : all.particles) check.particle(p);
  for (const auto& p : all.sounds) check.sound(p);
  for (const auto& p : all.fonts) check.font(p);
  for (const auto& p : all.languages) check.language(p);
  engine::setLogSink(nullptr);
  engine::Context::install(previous);
  // Files and problems are counted apart: a language file with three values that are not texts
  // adds one file and three problems.
  std::size_t total = all.pictures.size() + all.particles.size() + all.sounds.size() + all.fonts.size() +
                      all.languages.size();
  err << "check-data: " << total << " files checked, " << check.problems() << " problems\n";
  return check.result();
}

}  // namespace platform

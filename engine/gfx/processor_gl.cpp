/*
 * Detects missing or emulated graphics hardware in two ways: by device files, which needs no
 * renderer, and by the renderer text GL reports, which needs a live one.
 */
#include "engine/gfx/processor_gl.h"

#include <SDL.h>

#include <filesystem>
#include <string_view>

namespace engine {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without pulling in GL's headers

}  // namespace

bool noGraphicsDevice() {
#ifdef __linux__
  // An error here or on opening /dev counts as nothing found, so the answer is then true.
  std::error_code ec;
  if (std::filesystem::exists("/dev/dri", ec)) return false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev", ec))
    if (entry.path().filename().string().starts_with("nvidia")) return false;
  return true;
#else
  return false;
#endif
}

bool drawsOnTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
  std::string_view name = info.name ? info.name : "";
  // Other backends end here, so false also covers SDL's own software renderer.
  if (name != "opengl" && name != "opengles2") return false;
  // The renderer's context is the current one right after the renderer was made.
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  if (!text) return false;
  std::string_view gl = reinterpret_cast<const char*>(text);
  // Searched as substrings because the text carries more than the name, as in "llvmpipe (LLVM
  // ...)".
  for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (gl.find(soft) != std::string_view::npos) return true;
  return false;
}

}  // namespace engine

// Particle files: the description of one emitter, read from our XML property list format
// (docs/particles.md).
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace engine {

class AssetReader;

// Red, green, blue, alpha in 0..1.
struct ParticleColor {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const ParticleColor&) const = default;
};

// Every key of the file format with its documented default. Two defaults depend on other keys
// (emissionRate = maxParticles / life, endSize = startSize); the reader fills them in, while a
// set of settings made in code starts from the values of the other defaults.
struct EmitterSettings {
  std::string texture;
  int maxParticles = 100;
  float duration = -1;  // negative: forever
  float emissionRate = 100;
  float life = 1, lifeVariance = 0;
  float angle = 90, angleVariance = 0;
  float speed = 50, speedVariance = 0;
  Vec2 gravity;
  float radialAcceleration = 0, tangentialAcceleration = 0;
  Vec2 positionVariance;
  float startSize = 8, startSizeVariance = 0;
  float endSize = 8, endSizeVariance = 0;
  float startSpin = 0, endSpin = 0;
  ParticleColor startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
  ParticleColor endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
  bool additive = true;
};

// More particles than this at once are never wanted by an effect; a file asking more is capped.
inline constexpr int kMaxParticlesCap = 2000;
// Enough to fill the fullest emitter again every tick of 1/60 s.
inline constexpr float kMaxEmissionRate = 60.0f * kMaxParticlesCap;
// A particle file is a few kilobytes; anything far larger is not one.
inline constexpr std::size_t kMaxParticleFileBytes = 256 * 1024;

// Parses the text of a particle file. Anything that is not such a property list gives nullopt
// after one log line naming `name`.
std::optional<EmitterSettings> parseEmitterSettings(std::string_view text, std::string_view name);

// Reads and parses a particle file by asset path; a missing, oversized or broken file gives
// nullopt after one log line naming it.
std::optional<EmitterSettings> loadEmitterSettings(const AssetReader& assets, const std::string& path);

// Particle files by asset path, each read and parsed once: an effect shown at every hit must not
// read its file every time. A file that cannot be used is logged once and remembered as such.
class ParticleFileCache {
 public:
  // Null when the file cannot be used.
  const EmitterSettings* find(const AssetReader& assets, const std::string& path);

 private:
  std::map<std::string, std::optional<EmitterSettings>, std::less<>> files_;
};

}  // namespace engine

/*
 * Turns the text of a property list into an EmitterSettings, or into nullopt and a logged reason.
 * ParticleFileCache::find calls loadEmitterSettings on the first request for a path; that fetches
 * the text and passes it to parseEmitterSettings, which runs a Reader over it. The Reader walks
 * the key and value pairs, storing numbers and colours through the two key tables. Once the walk
 * is over it fills in the defaults that depend on other keys, so keys may come in any order.
 */
#include "engine/gfx/particle_file.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Real values beyond this are typing mistakes; keeping them finite keeps the simulation finite.
constexpr double kRealLimit = 1e6;

using RealField = float& (*)(EmitterSettings&);
using ColorField = ParticleColor& (*)(EmitterSettings&);

struct RealKey {
  const char* name;
  RealField field;
};

// Functions rather than member pointers, because some keys reach into a nested member, as gravityX
// does into gravity.x. A key listed here needs no further parsing code.
constexpr RealKey kRealKeys[] = {
    {"duration", [](EmitterSettings& s) -> float& { return s.duration; }},
    {"emissionRate", [](EmitterSettings& s) -> float& { return s.emissionRate; }},
    {"life", [](EmitterSettings& s) -> float& { return s.life; }},
    {"lifeVariance", [](EmitterSettings& s) -> float& { return s.lifeVariance; }},
    {"angle", [](EmitterSettings& s) -> float& { return s.angle; }},
    {"angleVariance", [](EmitterSettings& s) -> float& { return s.angleVariance; }},
    {"speed", [](EmitterSettings& s) -> float& { return s.speed; }},
    {"speedVariance", [](EmitterSettings& s) -> float& { return s.speedVariance; }},
    {"gravityX", [](EmitterSettings& s) -> float& { return s.gravity.x; }},
    {"gravityY", [](EmitterSettings& s) -> float& { return s.gravity.y; }},
    {"radialAcceleration", [](EmitterSettings& s) -> float& { return s.radialAcceleration; }},
    {"tangentialAcceleration", [](EmitterSettings& s) -> float& { return s.tangentialAcceleration; }},
    {"positionVarianceX", [](EmitterSettings& s) -> float& { return s.positionVariance.x; }},
    {"positionVarianceY", [](EmitterSettings& s) -> float& { return s.positionVariance.y; }},
    {"startSize", [](EmitterSettings& s) -> float& { return s.startSize; }},
    {"startSizeVariance", [](EmitterSettings& s) -> float& { return s.startSizeVariance; }},
    {"endSize", [](EmitterSettings& s) -> float& { return s.endSize; }},
    {"endSizeVariance", [](EmitterSettings& s) -> float& { return s.endSizeVariance; }},
    {"startSpin", [](EmitterSettings& s) -> float& { return s.startSpin; }},
    {"endSpin", [](EmitterSettings& s) -> float& { return s.endSpin; }},
};

struct ColorKey {
  const char* name;
  ColorField field;
};

constexpr ColorKey kColorKeys[] = {
    {"startColor", [](EmitterSettings& s) -> ParticleColor& { return s.startColor; }},
    {"startColorVariance", [](EmitterSettings& s) -> ParticleColor& { return s.startColorVariance; }},
    {"endColor", [](EmitterSettings& s) -> ParticleColor& { return s.endColor; }},
    {"endColorVariance", [](EmitterSettings& s) -> ParticleColor& { return s.endColorVariance; }},
};

// Accepts null, so callers can pass the result of a child or sibling lookup unchecked.
bool named(const tinyxml2::XMLElement* e, const char* name) {
  return e && std::strcmp(e->Name(), name) == 0;
}

// Null, as GetText gives for an empty element, counts as empty text. The result is a view into the
// given text, so it must not outlive the XML document.
std::string_view trimmed(const char* text) {
  std::string_view v = text ? text : "";
  auto first = v.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  auto last = v.find_last_not_of(" \t\r\n");
  return v.substr(first, last - first + 1);
}

// A <real> or an <integer>: both are accepted wherever a number is expected.
std::optional<double> numberOf(const tinyxml2::XMLElement* e) {
  if (!named(e, "real") && !named(e, "integer")) return std::nullopt;
  std::string_view text = trimmed(e->GetText());
  // std::from_chars takes a leading minus but not a plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be the number: "12px" stops short of the end and is refused. from_chars
  // also reads "inf" and "nan", which the finite test turns away.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return std::clamp(value, -kRealLimit, kRealLimit);
}

// State of one parse. After a failure the settings may be half filled, so they are used only when
// read returns true.
struct Reader {
  std::string_view name;
  EmitterSettings settings;
  // The settings alone cannot tell a written value from a default: an endSize of 8 in the file
  // must stay 8, while a missing one follows startSize.
  bool sawRate = false, sawEndSize = false;
  std::string error;

  // Returns false so that a caller can record the reason and leave in one statement.
  bool fail(std::string message) {
    error = std::move(message);
    return false;
  }

  // Stores one value under its key; false means the key is known but its value has the wrong form.
  // A key given twice keeps the later value.
  bool readValue(std::string_view key, const tinyxml2::XMLElement* value) {
    for (const auto& k : kRealKeys) {
      if (key != k.name) continue;
      auto number = numberOf(value);
      if (!number) return fail("the value of " + std::string(key) + " is not a number");
      k.field(settings) = static_cast<float>(*number);
      sawRate = sawRate || key == "emissionRate";
      sawEndSize = sawEndSize || key == "endSize";
      return true;
    }
    for (const auto& k : kColorKeys) {
      if (key != k.name) continue;
      return readColor(key, value, k.field(settings));
    }
    if (key == "maxParticles") {
      auto number = numberOf(value);
      if (!number) return fail("the value of maxParticles is not a number");
      // Clamped before the cast so that the number fits an int: -3 becomes 0 and 99.5 becomes 100.
      // The far lower particle cap is applied later, where it is logged.
      settings.maxParticles = static_cast<int>(std::clamp(std::round(*number), 0.0, kRealLimit));
      return true;
    }
    if (key == "texture") {
      if (!named(value, "string")) return fail("the value of texture is not a string");
      settings.texture = std::string(trimmed(value->GetText()));
      return true;
    }
    if (key == "additive") {
      if (!named(value, "true") && !named(value, "false"))
        return fail("the value of additive is not true or false");
      settings.additive = named(value, "true");
      return true;
    }
    return true;  // unknown keys are ignored
  }

  // Writes to out only once all four channels have been read. Channels outside 0..1 are clamped
  // rather than refused, so 1.5 becomes 1.
  bool readColor(std::string_view key, const tinyxml2::XMLElement* value, ParticleColor& out) {
    if (!named(value, "array")) return fail("the value of " + std::string(key) + " is not an array");
    float parts[4];
    int count = 0;
    for (auto* e = value->FirstChildElement(); e; e = e->NextSiblingElement()) {
      auto number = numberOf(e);
      // The count is tested before the store, so a fifth element is refused instead of being
      // written past the end of parts.
      if (!number || count == 4) return fail(std::string(key) + " is not an array of four reals");
      parts[count++] = static_cast<float>(std::clamp(*number, 0.0, 1.0));
    }
    if (count != 4) return fail(std::string(key) + " is not an array of four reals");
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
  }

  // Keys and values are siblings inside the dict, so the loop takes two elements a turn. The first
  // error ends the walk.
  bool read(std::string_view text) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
      return fail("not well-formed XML (line " + std::to_string(doc.ErrorLineNum()) + ")");
    const auto* root = doc.RootElement();
    if (!named(root, "plist")) return fail("the root element is not <plist>");
    const auto* dict = root->FirstChildElement();
    if (!named(dict, "dict") || dict->NextSiblingElement())
      return fail("<plist> does not hold exactly one <dict>");
    for (const auto* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
      if (!named(e, "key")) return fail("<" + std::string(e->Name()) + "> found where a <key> was expected");
      const auto* value = e->NextSiblingElement();
      std::string key(trimmed(e->GetText()));
      // A key directly after a key means the first one's value was left out; taking it as the
      // value would shift every later pair.
      if (!value || named(value, "key")) return fail("the key " + key + " has no value");
      if (!readValue(key, value)) return false;
      // Steps onto the value, so the loop's own advance lands on the next key.
      e = value;
    }
    return true;
  }

  // The order matters: the particle count is capped and life made non-negative before the rate is
  // derived from them. With 5000 particles asked for and a life of 2, the rate is 2000 / 2 = 1000,
  // not 2500.
  void fillDependentDefaults() {
    if (settings.maxParticles > kMaxParticlesCap) {
      logLine(LogLevel::Warning, "particles",
              "particle file " + std::string(name) + " asks for " + std::to_string(settings.maxParticles) +
                  " particles; capped at " + std::to_string(kMaxParticlesCap));
      settings.maxParticles = kMaxParticlesCap;
    }
    settings.life = std::max(0.0f, settings.life);
    settings.lifeVariance = std::max(0.0f, settings.lifeVariance);
    // A life of 0 gives a rate of 0 instead of a division by zero.
    if (!sawRate)
      settings.emissionRate =
          settings.life > 0 ? static_cast<float>(settings.maxParticles) / settings.life : 0;
    // A tiny life would ask for more particles a second than any count can hold.
    if (settings.emissionRate > kMaxEmissionRate) {
      logLine(LogLevel::Warning, "particles",
              "particle file " + std::string(name) + " asks for " + std::to_string(settings.emissionRate) +
                  " particles a second; capped at " + std::to_string(kMaxEmissionRate));
      settings.emissionRate = kMaxEmissionRate;
    }
    settings.emissionRate = std::max(0.0f, settings.emissionRate);
    if (!sawEndSize) settings.endSize = settings.startSize;
  }
};

void refuse(std::string_view name, const std::string& reason) {
  logLine(LogLevel::Warning, "particles", "particle file " + std::string(name) + " refused: " + reason);
}

}  // namespace

// The size is checked before any XML is parsed. Each failure path logs once, here, so callers need
// not log again.
std::optional<EmitterSettings> parseEmitterSettings(std::string_view text, std::string_view name) {
  if (text.size() > kMaxParticleFileBytes) {
    refuse(name, "larger than " + std::to_string(kMaxParticleFileBytes) + " bytes");
    return std::nullopt;
  }
  Reader reader;
  reader.name = name;
  if (!reader.read(text)) {
    refuse(name, reader.error);
    return std::nullopt;
  }
  reader.fillDependentDefaults();
  return reader.settings;
}

std::optional<EmitterSettings> loadEmitterSettings(const AssetReader& assets, const std::string& path) {
  // Asked first only so that the log can tell a missing file from an unreadable one.
  if (!assets.exists(path)) {
    refuse(path, "no such file");
    return std::nullopt;
  }
  auto text = assets.readText(path, kMaxParticleFileBytes);
  if (!text) {
    refuse(path, "unreadable, or larger than " + std::to_string(kMaxParticleFileBytes) + " bytes");
    return std::nullopt;
  }
  return parseEmitterSettings(*text, path);
}

// The pointer stays good while the cache lives: std::map does not move its entries when others are
// added, and none is removed here.
const EmitterSettings* ParticleFileCache::find(const AssetReader& assets, const std::string& path) {
  auto it = files_.find(path);
  // A failed load is stored too, as nullopt, so the next call finds the entry and neither reads
  // nor logs again.
  if (it == files_.end()) it = files_.emplace(path, loadEmitterSettings(assets, path)).first;
  return it->second ? &*it->second : nullptr;
}

}  // namespace engine

#include "engine/gfx/particle_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/assets/asset_reader.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/stage.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/sprite.h"

namespace engine {
namespace {

constexpr int kDotPixels = 64;
constexpr char kTimerKey[] = "particles";
// A particle fainter than half a step of opacity would not show.
constexpr float kInvisibleAlpha = 0.5f / 255.0f;

// White, with alpha falling smoothly from the centre to nothing at the rim.
SDL_Surface* makeSoftDot() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDotPixels, kDotPixels, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  const float half = kDotPixels / 2.0f;
  for (int y = 0; y < kDotPixels; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kDotPixels; ++x) {
      float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
      float fall = std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f);
      auto alpha = static_cast<Uint8>(std::lround(fall * fall * 255.0f));
      row[x] = SDL_MapRGBA(s->format, 255, 255, 255, alpha);
    }
  }
  return s;
}

const PicturePtr& softDot() {
  static const PicturePtr dot = std::make_shared<Picture>(
      makeSoftDot(), Size{kDotPixels / kPixelsPerDesignUnit, kDotPixels / kPixelsPerDesignUnit},
      "(particle dot)");
  return dot;
}

// The emitter's own generator when it has one, else the process generator, or a fixed local one
// when the running context has none (tools and tests that build emitters bare).
Random& spreadSource(Random* own) {
  if (own) return *own;
  if (Random* random = Context::current().random) return *random;
  static Random fallback(0x5EEDu);
  return fallback;
}

// A uniform draw in [-1, 1).
float spread(Random& source) {
  return static_cast<float>(source.uniformReal(-1.0, 1.0));
}

bool nothingDrawn() {
  const Stage* stage = Context::current().stage;
  return stage && stage->drawsNothing();
}

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

ParticleColor varied(const ParticleColor& base, const ParticleColor& variance, Random& own) {
  return {clamp01(base.r + variance.r * spread(own)), clamp01(base.g + variance.g * spread(own)),
          clamp01(base.b + variance.b * spread(own)), clamp01(base.a + variance.a * spread(own))};
}

ParticleColor perSecond(const ParticleColor& from, const ParticleColor& to, float life) {
  return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life};
}

std::uint8_t channel(float unit, std::uint8_t tint) {
  return static_cast<std::uint8_t>(std::lround(clamp01(unit) * static_cast<float>(tint)));
}

EmitterSettings emptySettings() {
  EmitterSettings settings;
  settings.maxParticles = 0;
  settings.duration = 0;
  settings.emissionRate = 0;
  return settings;
}

}  // namespace

ParticleEmitter::ParticleEmitter(const std::string& path) : path_(path) {
  std::optional<EmitterSettings> settings;
  if (const AssetReader* assets = Context::current().assets) {
    // One cache a run: the files are read once, and a new run (or test) reads them afresh.
    if (const EmitterSettings* cached = Context::object<ParticleFileCache>().find(*assets, path))
      settings = *cached;
  } else {
    logLine(LogLevel::Warning, "particles",
            "particle file " + path + " refused: no asset reader is installed");
  }
  loaded_ = settings.has_value();
  setSettings(settings ? std::move(*settings) : emptySettings());
}

ParticleEmitter::ParticleEmitter(EmitterSettings settings) {
  setSettings(std::move(settings));
}

void ParticleEmitter::setSettings(EmitterSettings settings) {
  settings_ = std::move(settings);
  settings_.maxParticles = std::clamp(settings_.maxParticles, 0, kMaxParticlesCap);
  picture_ = settings_.texture.empty() ? nullptr : loadPicture(settings_.texture);
  // The cache has logged a missing picture already; a dot shows the effect better than a checkerboard.
  if (!picture_ || picture_->isPlaceholder()) picture_ = softDot();
  origins_.reserve(static_cast<std::size_t>(settings_.maxParticles));
  blocks_.reserve((static_cast<std::size_t>(settings_.maxParticles) + kLanes - 1) / kLanes);
  lives_.reserve(static_cast<std::size_t>(settings_.maxParticles));
}

void ParticleEmitter::onEnter() {
  // One tick as the interval (rather than 0) makes the timer hand over the time of that one step.
  if (!isScheduled(kTimerKey))
    schedule(kTimerKey, static_cast<float>(Stage::kTickSeconds), [this](float dt) { advance(dt); });
}

void ParticleEmitter::advance(float dt) {
  if (!(dt > 0)) return;
  const bool unseen = nothingDrawn();
  if (unseen) {
    ageUnseen(dt);
  } else {
    ageShown(dt);
  }

  float before = elapsed_;
  elapsed_ += dt;
  if (emitting_) {
    // Only the part of the step inside the duration emits, so a burst's count does not depend on
    // where its end falls within a tick.
    float span = isFinite() ? std::clamp(settings_.duration - before, 0.0f, dt) : dt;
    if (settings_.emissionRate > 0 && span > 0) {
      emitDebt_ += settings_.emissionRate * span;
      auto room = static_cast<std::size_t>(settings_.maxParticles) -
                  std::min(particleCount(), static_cast<std::size_t>(settings_.maxParticles));
      // Compared before the cast: a debt beyond any count would not fit in one.
      auto count =
          static_cast<std::size_t>(std::min(static_cast<double>(emitDebt_), static_cast<double>(room)));
      if (unseen) {
        emitUnseen(count);
      } else {
        emit(count);
      }
      emitDebt_ -= static_cast<float>(count);
      if (count == room) emitDebt_ = std::min(emitDebt_, 1.0f);  // a full emitter does not save up a burst
    }
    if (isFinite() && elapsed_ >= settings_.duration) emitting_ = false;
  }
  if (!emitting_ && isFinite() && particleCount() == 0) removeFromParent();
}

namespace {

using FourFloats = float __attribute__((vector_size(16)));

FourFloats four(float v) {
  return FourFloats{v, v, v, v};
}

FourFloats squareRoot(FourFloats v) {
  return FourFloats{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
}

}  // namespace

// Each lane is one particle, taken through the arithmetic of one float at a time in the same order, so
// it ends on the same bits whichever lane it sits in.
[[gnu::always_inline]] inline void ParticleEmitter::move(Block& block, Vec2 gravity, float dt) {
  auto load = [&](Quantity q) {
    FourFloats v;
    std::memcpy(&v, block.lanes[q], sizeof v);
    return v;
  };
  auto store = [&](Quantity q, FourFloats v) { std::memcpy(block.lanes[q], &v, sizeof v); };
  const FourFloats zero{}, step = four(dt);
  const FourFloats offsetX = load(kOffsetX), offsetY = load(kOffsetY);
  const FourFloats radial = load(kRadial), tangential = load(kTangential);
  // Only a particle with a radial or a tangential pull takes the direction from the origin:
  // elsewhere it would only add zeros, which would turn a gravity of -0 into 0.
  const auto pulled = (radial != zero) | (tangential != zero);
  const FourFloats distance = squareRoot(offsetX * offsetX + offsetY * offsetY);
  const FourFloats inverse = four(1.0f) / distance;
  const FourFloats awayX = distance > zero ? offsetX * inverse : zero;
  const FourFloats awayY = distance > zero ? offsetY * inverse : zero;
  const FourFloats gravityX = four(gravity.x), gravityY = four(gravity.y);
  const FourFloats accelerationX = pulled ? gravityX + awayX * radial + -awayY * tangential : gravityX;
  const FourFloats accelerationY = pulled ? gravityY + awayY * radial + awayX * tangential : gravityY;
  const FourFloats velocityX = load(kVelocityX) + accelerationX * step;
  const FourFloats velocityY = load(kVelocityY) + accelerationY * step;
  store(kVelocityX, velocityX);
  store(kVelocityY, velocityY);
  store(kOffsetX, offsetX + velocityX * step);
  store(kOffsetY, offsetY + velocityY * step);
  const FourFloats size = load(kSize) + load(kSizeDelta) * step;
  store(kSize, size > zero ? size : zero);  // as std::max(0, size) takes it, NaN included
  store(kSpin, load(kSpin) + load(kSpinDelta) * step);
  store(kRed, load(kRed) + load(kRedDelta) * step);
  store(kGreen, load(kGreen) + load(kGreenDelta) * step);
  store(kBlue, load(kBlue) + load(kBlueDelta) * step);
  store(kAlpha, load(kAlpha) + load(kAlphaDelta) * step);
}

void ParticleEmitter::add(const Particle& p, float life) {
  const float values[kQuantities] = {
      p.offset.x, p.offset.y,  p.velocity.x,   p.velocity.y,   p.radial,       p.tangential,
      p.size,     p.sizeDelta, p.spin,         p.spinDelta,    p.color.r,      p.color.g,
      p.color.b,  p.color.a,   p.colorDelta.r, p.colorDelta.g, p.colorDelta.b, p.colorDelta.a};
  const std::size_t i = lives_.size();
  if (i % kLanes == 0) blocks_.push_back(Block{});
  for (std::size_t q = 0; q < kQuantities; ++q) quantity(i, Quantity(q)) = values[q];
  origins_.push_back(p.origin);
  lives_.push_back(life);
}

void ParticleEmitter::removeAt(std::size_t i) {
  // The last particle takes its place, as it always has: the order they are drawn in depends on it.
  const std::size_t last = lives_.size() - 1;
  for (std::size_t q = 0; q < kQuantities; ++q) quantity(i, Quantity(q)) = quantity(last, Quantity(q));
  if (last % kLanes == 0) blocks_.pop_back();
  origins_[i] = origins_.back();
  origins_.pop_back();
  lives_[i] = lives_.back();
  lives_.pop_back();
}

ParticleEmitter::Particle ParticleEmitter::particleAt(std::size_t i) const {
  auto at = [&](Quantity q) { return quantity(i, q); };
  Particle p;
  p.origin = origins_[i];
  p.offset = {at(kOffsetX), at(kOffsetY)};
  p.velocity = {at(kVelocityX), at(kVelocityY)};
  p.radial = at(kRadial);
  p.tangential = at(kTangential);
  p.size = at(kSize);
  p.sizeDelta = at(kSizeDelta);
  p.spin = at(kSpin);
  p.spinDelta = at(kSpinDelta);
  p.color = {at(kRed), at(kGreen), at(kBlue), at(kAlpha)};
  p.colorDelta = {at(kRedDelta), at(kGreenDelta), at(kBlueDelta), at(kAlphaDelta)};
  return p;
}

void ParticleEmitter::ageShown(float dt) {
  // Particles counted while nothing was drawn come back invisible: they were never given a look.
  if (!unseen_.empty()) {
    for (float life : unseen_.take()) add(Particle{}, life);
  }
  // Lives first, in one pass of their own; then the dead go, each replaced by the last one as it
  // is found; then the living move. Each particle sees the same arithmetic it would in one pass.
  for (float& life : lives_) life -= dt;
  for (std::size_t i = 0; i < lives_.size();) {
    if (lives_[i] <= 0) {
      removeAt(i);
      continue;
    }
    ++i;
  }
  const Vec2 gravity = settings_.gravity;
  for (Block& block : blocks_) move(block, gravity, dt);
}

void ParticleEmitter::ageUnseen(float dt) {
  // Nothing draws the particles' looks any more: only their lives go on.
  if (!lives_.empty()) {
    unseen_.adopt(lives_);
    lives_.clear();
    origins_.clear();
    blocks_.clear();
  }
  unseen_.age(dt);
}

void ParticleEmitter::drawFromOwnGenerator(std::uint32_t seed) {
  ownRandom_ = std::make_unique<Random>(seed);
}

// The draws of one particle, in the order emit takes them.
constexpr unsigned kDrawsBeforeLife = 2;  // the position's spread
constexpr unsigned kDrawsAfterLife = 12;  // angle, speed, start and end size and colours

void ParticleEmitter::emitUnseen(std::size_t count) {
  if (count == 0) return;
  // Only a particle's life matters where nothing is drawn, yet every draw is taken all the same so
  // that the rules' draws from the same generator stay what they would have been.
  Random& source = spreadSource(ownRandom_.get());
  source.skipReals(kDrawsBeforeLife);
  for (std::size_t n = 0; n < count; ++n) {
    if (n > 0) source.skipReals(kDrawsAfterLife + kDrawsBeforeLife);
    const float life = settings_.life + settings_.lifeVariance * spread(source);
    if (life > 0) unseen_.add(life);
  }
  source.skipReals(kDrawsAfterLife);
}

void ParticleEmitter::emit(std::size_t count) {
  if (count == 0) return;
  Random& source = spreadSource(ownRandom_.get());
  Size content = contentSize();
  Vec2 origin = localTransform().apply({anchor().x * content.width, anchor().y * content.height});
  for (std::size_t n = 0; n < count; ++n) {
    Particle p;
    p.origin = origin;
    p.offset = {settings_.positionVariance.x * spread(source), settings_.positionVariance.y * spread(source)};
    float life = settings_.life + settings_.lifeVariance * spread(source);
    float radians =
        (settings_.angle + settings_.angleVariance * spread(source)) * std::numbers::pi_v<float> / 180.0f;
    float speed = settings_.speed + settings_.speedVariance * spread(source);
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    p.radial = settings_.radialAcceleration;
    p.tangential = settings_.tangentialAcceleration;
    float startSize = std::max(0.0f, settings_.startSize + settings_.startSizeVariance * spread(source));
    float endSize = std::max(0.0f, settings_.endSize + settings_.endSizeVariance * spread(source));
    ParticleColor start = varied(settings_.startColor, settings_.startColorVariance, source);
    ParticleColor end = varied(settings_.endColor, settings_.endColorVariance, source);
    if (!(life > 0)) continue;  // drawn for no time at all
    p.size = startSize;
    p.sizeDelta = (endSize - startSize) / life;
    p.spin = settings_.startSpin;
    p.spinDelta = (settings_.endSpin - settings_.startSpin) / life;
    p.color = start;
    p.colorDelta = perSecond(start, end, life);
    add(p, life);
  }
}

void ParticleEmitter::draw(RenderTarget& target, const Affine& world, std::uint8_t opacity) const {
  if (lives_.empty() || opacity == 0 || !picture_) return;
  Affine local = localTransform();
  if (std::abs(local.a * local.d - local.b * local.c) < 1e-12f) return;  // scaled to nothing
  // Particles were placed in the parent's space, so undo this node's own transform first.
  Affine parentWorld = world * local.inverse();
  Affine turn = Affine::rotation(rotation()) * Affine::scaling(scaleX(), scaleY());
  Color tinted = tint();
  PictureDraw d;
  d.picture = picture_.get();
  d.blend = settings_.additive ? BlendMode::Additive : BlendMode::Alpha;
  for (std::size_t i = 0; i < lives_.size(); ++i) {
    const Particle p = particleAt(i);
    float alpha = clamp01(p.color.a) * static_cast<float>(opacity) / 255.0f;
    if (p.size <= 0 || alpha < kInvisibleAlpha) continue;
    float half = p.size / 2;
    d.transform = parentWorld * Affine::translation(p.origin.x, p.origin.y) * turn *
                  Affine::translation(p.offset.x, p.offset.y) * Affine::rotation(p.spin) *
                  Affine::translation(-half, -half);
    d.size = {p.size, p.size};
    d.tint = {channel(p.color.r, tinted.r), channel(p.color.g, tinted.g), channel(p.color.b, tinted.b)};
    d.opacity = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    target.drawPicture(d);
  }
}

}  // namespace engine

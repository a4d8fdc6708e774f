#include "engine/ui/label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "engine/gfx/render_target.h"
#include "engine/ui/font_cache.h"

namespace engine {
namespace {

// Without a font, a character is taken as this many point sizes wide and a line as one high.
constexpr float kFallbackAdvance = 0.6f;
// Rasters larger than this many pixels on a side are made at a lower scale (texture limits).
constexpr float kMaxRasterPixels = 4096;

std::size_t rasterisations = 0;

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (true) {
    std::size_t at = text.find('\n', from);
    lines.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return lines;
    from = at + 1;
  }
}

std::size_t codePoints(std::string_view s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

int pixelSizeFor(float size) {
  return std::max(1, static_cast<int>(std::lround(size)));
}

float contentScale() {
  Stage* stage = Context::current().stage;
  return stage ? stage->contentScaleFactor() : 1.0f;
}

struct LineBlock {
  float width = 0, height = 0;
};

// The box of the lines in the font's pixels at its size.
LineBlock measureLines(TTF_Font* font, const std::vector<std::string>& lines) {
  LineBlock block;
  for (const auto& line : lines) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
      block.width = std::max(block.width, float(w));
  }
  block.height = float(TTF_FontHeight(font) + (static_cast<int>(lines.size()) - 1) * TTF_FontLineSkip(font));
  return block;
}

// Copies a rendered line's coverage into the white canvas, keeping the stronger of overlapping lines.
void mergeCoverage(SDL_Surface* canvas, SDL_Surface* line, int atX, int atY) {
  SDL_LockSurface(line);
  for (int y = 0; y < line->h; ++y) {
    int cy = atY + y;
    if (cy < 0 || cy >= canvas->h) continue;
    auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line->pixels) + y * line->pitch);
    auto* dst = static_cast<Uint8*>(canvas->pixels) + cy * canvas->pitch;
    for (int x = 0; x < line->w; ++x) {
      int cx = atX + x;
      if (cx < 0 || cx >= canvas->w) continue;
      Uint8 r, g, b, a;
      SDL_GetRGBA(src[x], line->format, &r, &g, &b, &a);
      Uint8& alpha = dst[cx * 4 + 3];
      alpha = std::max(alpha, a);
    }
  }
  SDL_UnlockSurface(line);
}

}  // namespace

Label::Label(std::string_view text, std::string fontPath, float pointSize)
    : text_(text), fontPath_(std::move(fontPath)), pointSize_(pointSize) {
  setAnchor(0.5f, 0.5f);
  openFont();
  measure();
}

void Label::setText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  measure();
}

void Label::setFontPath(std::string path) {
  if (path == fontPath_) return;
  fontPath_ = std::move(path);
  openFont();
  measure();
}

void Label::setFontSize(float pointSize) {
  if (pointSize == pointSize_) return;
  pointSize_ = pointSize;
  openFont();
  measure();
}

void Label::setAlignment(TextAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  rasterStale_ = true;
}

void Label::enableShadow(Color color, Vec2 offset, std::uint8_t opacity) {
  shadow_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
  shadowOpacity_ = opacity;
}

std::size_t Label::lineCount() const {
  return splitLines(text_).size();
}

std::size_t Label::totalRasterCount() {
  return rasterisations;
}

bool Label::canLoadFont(const std::string& path) {
  return FontCache::shared().canLoad(path);
}

void Label::openFont() {
  font_ = FontCache::shared().font(fontPath_, pixelSizeFor(pointSize_));
}

void Label::measure() {
  rasterStale_ = true;
  TTF_Font* font = font_;
  if (text_.empty() || pointSize_ <= 0) {
    setContentSize({0, 0});
    return;
  }
  auto lines = splitLines(text_);
  if (!font) {
    std::size_t widest = 0;
    for (const auto& line : lines) widest = std::max(widest, codePoints(line));
    setContentSize({kFallbackAdvance * pointSize_ * float(widest), pointSize_ * float(lines.size())});
    return;
  }
  // The font opens at whole pixel sizes; a fractional point size scales the metrics to match.
  LineBlock block = measureLines(font, lines);
  float k = pointSize_ / float(pixelSizeFor(pointSize_));
  setContentSize({block.width * k, block.height * k});
}

PicturePtr Label::raster() const {
  float scale = contentScale();
  if (rasterStale_ || scale != rasterScale_) {
    raster_ = rasterise(scale);
    rasterScale_ = scale;
    rasterStale_ = false;
    if (raster_) {
      ++rasterCount_;
      ++rasterisations;
    }
  }
  return raster_;
}

PicturePtr Label::rasterise(float scale) const {
  Size size = contentSize();
  if (!font_ || size.width <= 0 || size.height <= 0) return nullptr;
  scale = std::min({scale, kMaxRasterPixels / size.width, kMaxRasterPixels / size.height});
  TTF_Font* font = FontCache::shared().font(fontPath_, pixelSizeFor(pointSize_ * scale));
  if (!font) return nullptr;

  auto lines = splitLines(text_);
  std::vector<SDL_Surface*> rendered;
  int width = 0;
  for (const auto& line : lines) {
    SDL_Surface* s =
        line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) width = std::max(width, s->w);
    rendered.push_back(s);
  }
  const int skip = TTF_FontLineSkip(font);
  int height = TTF_FontHeight(font) + (static_cast<int>(lines.size()) - 1) * skip;
  SDL_Surface* canvas = width > 0 && height > 0
                            ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)
                            : nullptr;
  if (canvas) {
    // White everywhere, coverage in the alpha: the tint gives the colour when drawn.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    for (std::size_t i = 0; i < rendered.size(); ++i) {
      if (!rendered[i]) continue;
      int spare = width - rendered[i]->w;
      int x = alignment_ == TextAlignment::Left ? 0 : alignment_ == TextAlignment::Center ? spare / 2 : spare;
      mergeCoverage(canvas, rendered[i], x, static_cast<int>(i) * skip);
    }
  }
  for (SDL_Surface* s : rendered)
    if (s) SDL_FreeSurface(s);
  if (!canvas) return nullptr;
  return std::make_shared<Picture>(canvas, size, fontPath_);
}

void Label::draw(RenderTarget& target, const Affine& world, std::uint8_t opacity) const {
  if (opacity == 0) return;
  PicturePtr picture = raster();
  if (!picture) return;
  PictureDraw d;
  d.picture = picture.get();
  d.transform = world;
  d.size = contentSize();
  d.opacity = opacity;
  d.mirrored = mirrored();
  if (shadow_) {
    PictureDraw shadow = d;
    shadow.transform = world * Affine::translation(shadowOffset_.x, shadowOffset_.y);
    shadow.tint = shadowColor_;
    shadow.opacity = static_cast<std::uint8_t>(unsigned(opacity) * shadowOpacity_ / 255);
    target.drawPicture(shadow);
  }
  d.tint = tint();
  target.drawPicture(d);
}

}  // namespace engine

/*
 * Lays out a label's text, keeps its content size in step with the font, and turns the lines into
 * pictures that are drawn with a tint. A setter that affects layout ends in measure, which refills
 * the lines, sets the size and marks the rasters stale. Rasterising waits until a draw or a raster
 * query calls refreshRasters, so several changes in a row cost one raster. Measuring uses the
 * FontFace at the unscaled point size, while rasterising takes an SDL_ttf font at the scaled one.
 * openFont must therefore run before measure whenever path, size or shaping changes.
 */
#include "engine/ui/label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "engine/gfx/render_target.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/line_breaking.h"
#include "engine/ui/line_widths.h"

namespace engine {
namespace {

// Without a font, a character is taken as this many point sizes wide and a line as one high.
constexpr float kFallbackAdvance = 0.6f;
// Rasters larger than this many pixels on a side are made at a lower scale (texture limits).
constexpr float kMaxRasterPixels = 4096;

std::size_t rasterisations = 0;

// Keeps empty lines, so a blank line still takes its height: "a\n" gives "a" and "", and an empty
// text gives one empty line.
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

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
// once.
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

// Pixels of the output per unit of the label, in steps of half an octave so that a label scaled
// by an action is made again only now and then, and no less than a quarter of the content scale
// so that one growing from nothing is not made at every size on the way.
float drawnScale(float pixelDensity, const Affine& world) {
  // The lengths of the transformed unit axes, so turning the label does not change its scale; the
  // larger one wins when it is stretched unevenly.
  const float axes = std::max(std::hypot(world.a, world.b), std::hypot(world.c, world.d));
  const float wanted = std::max(pixelDensity * axes, contentScale() / 4);
  // For example 1.3 has log2 0.38, doubled 0.76, rounded 1, halved 0.5, which gives a scale of
  // 1.41; 1.1 rounds to 0 and gives 1.
  return std::exp2(std::round(std::log2(wanted) * 2) / 2);
}

// The last line adds its height and no skip: three lines of height 20 and skip 24 take 20 + 2 * 24
// = 68.
float blockHeight(int lineHeight, int lineSkip, std::size_t lines) {
  return float(lineHeight + (static_cast<int>(lines) - 1) * lineSkip);
}

// The lines, each drawn white, placed in one canvas of the given size: coverage in the alpha, so
// the tint gives the colour when drawn. Overlapping lines keep the stronger coverage.
SDL_Surface* composeLines(const std::vector<SDL_Surface*>& lines, const std::vector<int>& xs, int skip,
                          int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!canvas) return nullptr;
  // Only alpha is written below, so this fill is what makes every pixel white.
  SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SDL_Surface* line = lines[i];
    // An empty line has no surface but keeps its row, since the row comes from the index.
    if (!line) continue;
    const int atX = xs[i], atY = static_cast<int>(i) * skip;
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
        // RGBA32 names a byte order, not a word layout, so alpha is the fourth byte on any
        // machine.
        Uint8& alpha = dst[cx * 4 + 3];
        alpha = std::max(alpha, a);
      }
    }
    SDL_UnlockSurface(line);
  }
  return canvas;
}

// Gives one entry per line, null where the line is empty or fails, so indexes match the lines'
// rows and offsets. The caller releases the surfaces with freeLines.
std::vector<SDL_Surface*> renderLines(TTF_Font* font, const std::vector<std::string>& lines) {
  std::vector<SDL_Surface*> rendered;
  for (const auto& line : lines)
    rendered.push_back(
        line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
  return rendered;
}

void freeLines(std::vector<SDL_Surface*>& lines) {
  for (SDL_Surface* s : lines)
    if (s) SDL_FreeSurface(s);
  lines.clear();
}

}  // namespace

// shaping_ is looked up with fontPath_, which works because fontPath_ is declared before it and so
// is initialised first.
Label::Label(std::string_view text, std::string fontPath, float pointSize)
    : text_(text),
      fontPath_(std::move(fontPath)),
      pointSize_(pointSize),
      shaping_(FontCache::shared().shaping(fontPath_)) {
  setAnchor(0.5f, 0.5f);
  openFont();
  measure();
}

void Label::setText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  measure();
}

// Takes the cache's shaping for the new font, which replaces one given to setShaping earlier.
void Label::setFontPath(std::string path) {
  if (path == fontPath_) return;
  fontPath_ = std::move(path);
  shaping_ = FontCache::shared().shaping(fontPath_);
  openFont();
  measure();
}

void Label::setFontSize(float pointSize) {
  if (pointSize == pointSize_) return;
  pointSize_ = pointSize;
  openFont();
  measure();
}

// Moves lines within the widest one only, so the breaks and the content size stay valid.
void Label::setAlignment(TextAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  rasterStale_ = true;
}

void Label::setShaping(TextShaping shaping) {
  if (shaping == shaping_) return;
  shaping_ = std::move(shaping);
  openFont();
  measure();
}

void Label::setWrapWidth(float width) {
  width = std::max(0.0f, width);
  if (width == wrapWidth_) return;
  wrapWidth_ = width;
  measure();
}

// Needs no new raster: draw makes the shadow from the existing pictures with another tint and
// offset.
void Label::enableShadow(Color color, Vec2 offset, std::uint8_t opacity) {
  shadow_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
  shadowOpacity_ = opacity;
}

// The colour is applied as a tint when drawing, so only a new width makes the raster stale.
void Label::enableOutline(Color color, float width) {
  outlineColor_ = color;
  if (width == outlineWidth_) return;
  outlineWidth_ = std::max(0.0f, width);
  rasterStale_ = true;
}

void Label::disableOutline() {
  enableOutline(outlineColor_, 0);
}

std::size_t Label::lineCount() const {
  return lines_.size();
}

std::size_t Label::totalRasterCount() {
  return rasterisations;
}

bool Label::canLoadFont(const std::string& path) {
  return FontCache::shared().canLoad(path);
}

void Label::openFont() {
  face_ = FontCache::shared().face(fontPath_, pixelSizeFor(pointSize_), shaping_);
}

void Label::measure() {
  // Set before the early return, so that clearing the text also drops the old picture.
  rasterStale_ = true;
  lines_.clear();
  if (text_.empty() || pointSize_ <= 0) {
    setContentSize({0, 0});
    return;
  }
  // The font opens at whole pixel sizes; a fractional point size scales the metrics to match.
  const float k = face_ ? pointSize_ / float(pixelSizeFor(pointSize_)) : 1.0f;
  // At point size 12.4 the face opens at 12, so 60 measured pixels become 60 * 12.4 / 12 = 62
  // units. Breaking and the content width share this function and so agree.
  auto widthOf = [this, k](std::string_view line) {
    return face_ ? float(LineWidths::shared().width(face_, line)) * k
                 : kFallbackAdvance * pointSize_ * float(codePoints(line));
  };
  lines_ = wrapWidth_ > 0 ? breakLines(text_, wrapWidth_, widthOf) : splitLines(text_);
  float widest = 0;
  // May exceed the wrap width, as a word too wide for it keeps a line of its own.
  for (const auto& line : lines_) widest = std::max(widest, widthOf(line));
  const float height = face_ ? blockHeight(face_->height(), face_->lineSkip(), lines_.size()) * k
                             : pointSize_ * float(lines_.size());
  setContentSize({widest, height});
}

void Label::refreshRasters(float scale) const {
  if (!rasterStale_ && scale == rasterScale_) return;
  rasters_ = rasterise(scale);
  rasterScale_ = scale;
  // Cleared even when nothing could be made, so a failure is not tried again until something
  // changes or the scale moves.
  rasterStale_ = false;
  if (rasters_.text) {
    ++rasterCount_;
    ++rasterisations;
  }
}

PicturePtr Label::raster() const {
  // Uses the last drawn scale, so that a query between frames does not replace the raster the next
  // draw needs.
  refreshRasters(drawnAt_ > 0 ? drawnAt_ : contentScale());
  return rasters_.text;
}

PicturePtr Label::outlineRaster() const {
  refreshRasters(drawnAt_ > 0 ? drawnAt_ : contentScale());
  return rasters_.outline;
}

Label::Rasters Label::rasterise(float scale) const {
  Size size = contentSize();
  if (!face_ || size.width <= 0 || size.height <= 0) return {};
  // A label 2000 units wide asked for at scale 4 is made at 4096 / 2000 = 2.048. The sizes were
  // checked above, so neither division is by zero.
  scale = std::min({scale, kMaxRasterPixels / size.width, kMaxRasterPixels / size.height});
  FontCache& cache = FontCache::shared();
  const int pixels = pixelSizeFor(pointSize_ * scale);
  TTF_Font* font = cache.font(fontPath_, pixels, shaping_);
  if (!font) return {};

  // Reuses the breaks found by measure, so the wrapping is the same at every scale.
  std::vector<SDL_Surface*> rendered = renderLines(font, lines_);
  int width = 0;
  for (SDL_Surface* s : rendered)
    if (s) width = std::max(width, s->w);
  std::vector<int> xs;
  for (SDL_Surface* s : rendered) {
    int spare = s ? width - s->w : 0;
    xs.push_back(alignment_ == TextAlignment::Left     ? 0
                 : alignment_ == TextAlignment::Center ? spare / 2
                                                       : spare);
  }
  const int skip = TTF_FontLineSkip(font);
  const int height = static_cast<int>(blockHeight(TTF_FontHeight(font), skip, lines_.size()));
  Rasters out;
  if (SDL_Surface* canvas = composeLines(rendered, xs, skip, width, height))
    out.text = std::make_shared<Picture>(canvas, size, fontPath_);
  freeLines(rendered);
  if (!out.text || outlineWidth_ <= 0) return out;

  // The stroked glyphs are drawn `stroke` pixels larger on every side, so each line's stroke goes
  // where its text goes and the whole picture is that much larger.
  const int stroke = std::max(1, static_cast<int>(std::lround(outlineWidth_ * scale)));
  TTF_Font* outlined = cache.font(fontPath_, pixels, shaping_, stroke);
  if (!outlined) return out;
  rendered = renderLines(outlined, lines_);
  SDL_Surface* canvas = composeLines(rendered, xs, skip, width + 2 * stroke, height + 2 * stroke);
  freeLines(rendered);
  if (!canvas) return out;
  // Label units per pixel of the actual raster. A 100-unit text 200 pixels wide with a stroke of 4
  // gives 0.5, an outline picture 104 units wide and an origin at -2.
  const float unitX = size.width / float(width), unitY = size.height / float(height);
  out.outline = std::make_shared<Picture>(
      canvas, Size{size.width + 2 * stroke * unitX, size.height + 2 * stroke * unitY}, fontPath_);
  out.outlineOrigin = {-stroke * unitX, -stroke * unitY};
  return out;
}

void Label::draw(RenderTarget& target, const Affine& world, std::uint8_t opacity) const {
  if (opacity == 0) return;
  // A target without a density leaves the last real scale in place.
  if (target.pixelDensity() > 0) drawnAt_ = drawnScale(target.pixelDensity(), world);
  refreshRasters(drawnAt_ > 0 ? drawnAt_ : contentScale());
  if (!rasters_.text) return;
  PictureDraw text;
  text.picture = rasters_.text.get();
  text.transform = world;
  text.size = contentSize();
  text.opacity = opacity;
  text.mirrored = mirrored();
  // The outline's picture is larger than the text's; it sits at its own origin.
  PictureDraw outline = text;
  Affine outlinePlace;
  if (rasters_.outline) {
    outlinePlace = Affine::translation(rasters_.outlineOrigin.x, rasters_.outlineOrigin.y);
    outline.picture = rasters_.outline.get();
    outline.transform = world * outlinePlace;
    outline.size = rasters_.outline->designSize();
    outline.tint = outlineColor_;
  }
  if (shadow_) {
    // Without an outline this is still a copy of the text's draw, so the text itself casts the
    // shadow. The offset is applied inside the world transform and turns and scales with the
    // label.
    PictureDraw shadow = outline;
    shadow.transform = world * Affine::translation(shadowOffset_.x, shadowOffset_.y) * outlinePlace;
    shadow.tint = shadowColor_;
    // The two opacities multiply: 200 with a shadow opacity of 128 gives 100.
    shadow.opacity = static_cast<std::uint8_t>(unsigned(opacity) * shadowOpacity_ / 255);
    target.drawPicture(shadow);
  }
  if (rasters_.outline) target.drawPicture(outline);
  // Set after the copies above were taken, so the node's tint colours the text alone, which is
  // drawn last and on top.
  text.tint = tint();
  target.drawPicture(text);
}

}  // namespace engine

// A line or a few lines of text in a TrueType font at a point size, with a colour, an outline and a
// hard shadow, shaped by the rules of its script and broken into lines at a width when asked. Its
// content size comes from the font's real metrics; the text is drawn from a picture rasterised at
// point size times the stage's content scale, made again only when the text or font changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/gfx/picture.h"
#include "engine/ui/font_face.h"
#include "engine/ui/text_shaping.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class Label : public Node {
 public:
  // Anchored at its centre unless set, shaped as the font cache says for its font. A font that
  // cannot be found is logged once; the label then has an estimated size and draws nothing.
  Label(std::string_view text, std::string fontPath, float pointSize);

  const char* kind() const override { return "label"; }

  const std::string& text() const { return text_; }
  void setText(std::string_view text);
  const std::string& fontPath() const { return fontPath_; }
  void setFontPath(std::string path);
  float fontSize() const { return pointSize_; }
  void setFontSize(float pointSize);
  // Lines ("\n" separated) are aligned within the widest one.
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment alignment);
  // The script and direction the text is shaped by.
  const TextShaping& shaping() const { return shaping_; }
  void setShaping(TextShaping shaping);
  // Breaks the text into lines no wider than this, in the label's own units (0: only at "\n").
  float wrapWidth() const { return wrapWidth_; }
  void setWrapWidth(float width);
  // The lines as laid out: the text split at "\n" and, with a wrap width, at the breaks found.
  const std::vector<std::string>& lines() const { return lines_; }

  // The text is rasterised white and drawn in the node's tint, so a colour change (or a tint
  // action) never rasterises it again.
  Color textColor() const { return tint(); }
  void setTextColor(Color c) { setTint(c); }

  // A copy of the text drawn behind it, offset in the label's own units; no blur.
  void enableShadow(Color color, Vec2 offset = {2, -2}, std::uint8_t opacity = 255);
  void disableShadow() { shadow_ = false; }
  bool hasShadow() const { return shadow_; }
  Color shadowColor() const { return shadowColor_; }
  Vec2 shadowOffset() const { return shadowOffset_; }

  // A stroke of the given width, in the label's own units, around every glyph, drawn behind the
  // text (and casting the shadow when there is one).
  void enableOutline(Color color, float width);
  void disableOutline();
  bool hasOutline() const { return outlineWidth_ > 0; }
  Color outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }

  // Whether the font opened; without it the size is estimated and nothing is drawn.
  bool hasFont() const { return face_ != nullptr; }
  std::size_t lineCount() const;

  // The current raster, made now if the text or font changed since the last one (at the content
  // scale, unless the label was drawn since: then at the scale it is drawn at); null when there is
  // nothing to draw. The outline's raster is made with it.
  PicturePtr raster() const;
  PicturePtr outlineRaster() const;
  // How often this label, and all labels together, were rasterised (benchmarks and tests).
  std::size_t rasterCount() const { return rasterCount_; }
  static std::size_t totalRasterCount();

  // Whether an asset path names a font that opens (data checks).
  static bool canLoadFont(const std::string& path);

 protected:
  void draw(RenderTarget& target, const Affine& world, std::uint8_t opacity) const override;

 private:
  struct Rasters {
    PicturePtr text, outline;
    Vec2 outlineOrigin;  // the bottom-left of the outline's larger picture, in the label's units
  };

  void openFont();
  void measure();
  // Rasterises again when the text changed or the scale moved to another step.
  void refreshRasters(float scale) const;
  Rasters rasterise(float scale) const;

  std::string text_;
  std::string fontPath_;
  float pointSize_;
  TextAlignment alignment_ = TextAlignment::Left;
  TextShaping shaping_;
  float wrapWidth_ = 0;
  std::vector<std::string> lines_;
  const FontFace* face_ = nullptr;  // measures; owned by the shared font cache until the process ends
  bool shadow_ = false;
  Color shadowColor_ = kBlack;
  Vec2 shadowOffset_{2, -2};
  std::uint8_t shadowOpacity_ = 255;
  Color outlineColor_ = kBlack;
  float outlineWidth_ = 0;

  mutable Rasters rasters_;
  mutable bool rasterStale_ = true;
  mutable float rasterScale_ = 0;
  mutable float drawnAt_ = 0;  // the scale of the last drawing on a real output, 0 before one
  mutable std::size_t rasterCount_ = 0;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace engine

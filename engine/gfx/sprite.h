// A node that draws a picture over its content box.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/gfx/picture.h"
#include "engine/gfx/render_target.h"

namespace engine {

class Sprite : public Node {
 public:
  Sprite() = default;
  // Loads the picture through the running context's picture cache.
  explicit Sprite(const std::string& path);
  explicit Sprite(PicturePtr picture);

  const char* kind() const override { return "sprite"; }
  void setPicture(PicturePtr picture);  // also sets the content size to the picture's
  void setPicture(const std::string& path);
  const PicturePtr& picture() const { return picture_; }
  const std::string& picturePath() const;
  // The part of the picture shown, as fractions of it (progress bars show a part).
  void setRegion(Rect region) { region_ = region; }
  Rect region() const { return region_; }
  void setBlend(BlendMode blend) { blend_ = blend; }

 protected:
  void draw(RenderTarget& target, const Affine& world, std::uint8_t opacity) const override;
  // The tint actually drawn; buttons grey themselves through it.
  virtual Color drawnTint() const { return tint(); }

 private:
  PicturePtr picture_;
  Rect region_{{0, 0}, {1, 1}};
  BlendMode blend_ = BlendMode::Alpha;
};

// Loads a picture through the running context's cache, or gives the placeholder when there is none.
PicturePtr loadPicture(const std::string& path);

}  // namespace engine

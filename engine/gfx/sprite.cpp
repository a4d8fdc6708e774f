/*
 * Shows a picture, or a part of it, as a node: setPicture() sets picture, region and content size
 * together, and draw() turns them into one PictureDraw.
 */
#include "engine/gfx/sprite.h"

namespace engine {

PicturePtr loadPicture(const std::string& path) {
  if (PictureCache* cache = currentPictures()) return cache->load(path);
  return PictureCache::placeholder(path);
}

Sprite::Sprite(const std::string& path) {
  setPicture(loadPicture(path));
}

Sprite::Sprite(PicturePtr picture) {
  setPicture(std::move(picture));
}

void Sprite::setPicture(PicturePtr picture) {
  picture_ = std::move(picture);
  // A new picture is shown whole, so a region must be set after the picture.
  region_ = Rect{{0, 0}, {1, 1}};
  setContentSize(picture_ ? picture_->designSize() : Size{});
}

void Sprite::setPicture(const std::string& path) {
  setPicture(loadPicture(path));
}

const std::string& Sprite::picturePath() const {
  // Static, so the returned reference outlives the call.
  static const std::string none;
  return picture_ ? picture_->path() : none;
}

void Sprite::draw(RenderTarget& target, const Affine& world, std::uint8_t opacity) const {
  if (!picture_ || opacity == 0) return;
  Size full = contentSize();
  Size shown{full.width * region_.size.width, full.height * region_.size.height};
  // The part keeps its place in the whole: with content 200 wide, region x 0.5 and width 0.25, it
  // is drawn 50 wide at x 100.
  Vec2 at{full.width * region_.origin.x, full.height * region_.origin.y};
  PictureDraw d;
  d.picture = picture_.get();
  d.region = region_;
  d.transform = world * Affine::translation(at.x, at.y);
  d.size = shown;
  d.tint = drawnTint();
  d.opacity = opacity;
  d.mirrored = mirrored();
  d.blend = blend_;
  target.drawPicture(d);
}

}  // namespace engine

#include "engine/gfx/covered_draws.h"

namespace engine {

void CoverFinder::mix(const void* bytes, std::size_t size) {
  // FNV-1a: quick, and a frame's few hundred draws make collisions a non-issue.
  const auto* p = static_cast<const unsigned char*>(bytes);
  std::uint64_t& hash = ambientDepth_ > 0 ? ambientHash_ : hash_;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
}

void CoverFinder::beginAmbient() {
  // That an ambient node is drawn, and where among the other draws, is no idle motion.
  const unsigned char marker = 0xA7;
  mix(&marker, 1);
  ++ambientDepth_;
}

void CoverFinder::endAmbient() {
  if (ambientDepth_ > 0) --ambientDepth_;
}

void CoverFinder::drawPicture(const PictureDraw& draw) {
  if (clips_ == 0 && draw.picture && target_.fillsOutput(draw)) filling_.emplace_back(draws_, draw.picture);
  if (draw.picture && draw.opacity > 0 && !draw.picture->isDecoded())
    undecoded_.emplace_back(draws_, draw.picture);
  ++draws_;
  const std::uint64_t id = draw.picture ? draw.picture->id() : 0;
  const unsigned char flags[] = {draw.tint.r,
                                 draw.tint.g,
                                 draw.tint.b,
                                 draw.opacity,
                                 static_cast<unsigned char>(draw.mirrored),
                                 static_cast<unsigned char>(draw.blend)};
  mix(&id, sizeof id);
  mix(&draw.region, sizeof draw.region);
  mix(&draw.transform, sizeof draw.transform);
  mix(&draw.size, sizeof draw.size);
  mix(flags, sizeof flags);
  if (ambientDepth_ > 0)
    ambientBounds_ = ambientBounds_.unitedWith(draw.transform.boundsOf({{0, 0}, draw.size}));
}

std::size_t CoverFinder::hiddenDraws() const {
  for (auto it = filling_.rbegin(); it != filling_.rend(); ++it)
    if (it->second->isOpaque()) return it->first;
  return 0;
}

std::vector<const Picture*> CoverFinder::undecodedShown() const {
  const std::size_t from = filling_.empty() ? 0 : filling_.back().first;
  std::vector<const Picture*> shown;
  for (const auto& [draw, picture] : undecoded_)
    if (draw >= from) shown.push_back(picture);
  return shown;
}

void CoverFinder::fillRect(const Rect& rect, Color color, std::uint8_t opacity) {
  ++draws_;
  const unsigned char flags[] = {color.r, color.g, color.b, opacity};
  mix(&rect, sizeof rect);
  mix(flags, sizeof flags);
  if (ambientDepth_ > 0) ambientBounds_ = ambientBounds_.unitedWith(rect);
}

void CoverFinder::pushClip(const Rect& rect) {
  ++clips_;
  mix(&rect, sizeof rect);
}

void CoverFinder::popClip() {
  if (clips_ > 0) --clips_;
  const unsigned char pop = 0xC1;
  mix(&pop, 1);
}

void PartFinder::drawPicture(const PictureDraw& draw) {
  if (draws_++ < hidden_ || !draw.picture || draw.opacity == 0) return;
  const Rect box = draw.transform.boundsOf({{0, 0}, draw.size});
  if (box.intersection(part_).isEmpty()) return;
  const Rect grown = part_.unitedWith(box);
  // Compared as made, so that rounding can never grow the part for ever.
  const bool inside = grown.origin == part_.origin && grown.size == part_.size;
  if (inside || target_.clipsExactly(draw)) return;
  part_ = grown;
  grew_ = true;
}

void SkipFirstDraws::drawPicture(const PictureDraw& draw) {
  if (seen_++ >= skipped_) target_.drawPicture(draw);
}

void SkipFirstDraws::fillRect(const Rect& rect, Color color, std::uint8_t opacity) {
  if (seen_++ >= skipped_) target_.fillRect(rect, color, opacity);
}

}  // namespace engine

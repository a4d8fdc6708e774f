/*
 * Surveys a frame's draw calls so that covered draws can be skipped or only a changed part
 * redrawn. CoverFinder hashes each call and notes draws that fill the output, changedBetween
 * compares two such records, PartFinder widens a region over repeated passes, and SkipFirstDraws
 * forwards what is left. They agree on draw numbers because pictures and rectangles are counted in
 * call order, while clips are not.
 */
#include "engine/gfx/covered_draws.h"

namespace engine {

namespace {

// FNV-1a: quick, and a frame's few hundred draws make collisions a non-issue.
void mix(std::uint64_t& hash, const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
}

}  // namespace

std::optional<Rect> changedBetween(const std::vector<SurveyedCall>& before,
                                   const std::vector<SurveyedCall>& now) {
  if (before.size() != now.size()) return std::nullopt;
  Rect changed;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (before[i].hash == now[i].hash) continue;
    if (before[i].clip || now[i].clip) return std::nullopt;
    // Both places count: a picture moved from x 0-10 to x 20-30 changes 0-30. Frames with equal
    // hashes leave this rectangle empty, which is a different answer from nullopt.
    changed = changed.unitedWith(before[i].bounds).unitedWith(now[i].bounds);
  }
  return changed;
}

void CoverFinder::record(std::uint64_t call, const Rect& bounds, bool clip) {
  if (ambientDepth_ > 0) {
    mix(ambientHash_, &call, sizeof call);
    if (!clip) ambientBounds_ = ambientBounds_.unitedWith(bounds);
    return;
  }
  mix(hash_, &call, sizeof call);
  calls_.push_back({call, bounds, clip});
}

void CoverFinder::beginAmbient() {
  // That an ambient node is drawn, and where among the other draws, is no idle motion.
  record(0xA7, {});
  // Raised only after the marker is recorded, so an outermost marker enters the frame's
  // fingerprint and a nested one the ambient fingerprint.
  ++ambientDepth_;
}

void CoverFinder::endAmbient() {
  if (ambientDepth_ > 0) --ambientDepth_;
}

void CoverFinder::drawPicture(const PictureDraw& draw) {
  // draws_ is still the number of draws before this one, which is what hiddenDraws returns if the
  // picture proves opaque.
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
  std::uint64_t call = kHashStart;
  mix(call, &id, sizeof id);
  mix(call, &draw.region, sizeof draw.region);
  mix(call, &draw.transform, sizeof draw.transform);
  mix(call, &draw.size, sizeof draw.size);
  mix(call, flags, sizeof flags);
  const Rect bounds = draw.transform.boundsOf({{0, 0}, draw.size});
  record(call, bounds);
}

// Goes back from the last filling draw, as only the latest opaque one matters: with fills at 2 and
// 7, an opaque 7 hides draws 0 to 6, while a see-through 7 leaves the answer to 2. Zero means
// nothing can be skipped.
std::size_t CoverFinder::hiddenDraws() const {
  const float density = target_.pixelDensity();
  for (auto it = filling_.rbegin(); it != filling_.rend(); ++it) {
    // Decoded as the target will draw it: a backdrop under a see-through cover is then shrunk as
    // it is converted, never first made at the file's full size.
    if (density > 0) it->second->surfaceFor(density);
    if (it->second->isOpaque()) return it->first;
  }
  return 0;
}

std::vector<const Picture*> CoverFinder::undecodedShown() const {
  // Starts at the last filling draw even if it turns out see-through; pictures before it are
  // needed only in that case.
  const std::size_t from = filling_.empty() ? 0 : filling_.back().first;
  std::vector<const Picture*> shown;
  for (const auto& [draw, picture] : undecoded_)
    if (draw >= from) shown.push_back(picture);
  return shown;
}

void CoverFinder::fillRect(const Rect& rect, Color color, std::uint8_t opacity) {
  ++draws_;
  const unsigned char flags[] = {color.r, color.g, color.b, opacity};
  std::uint64_t call = kHashStart;
  mix(call, &rect, sizeof rect);
  mix(call, flags, sizeof flags);
  record(call, rect);
}

void CoverFinder::pushClip(const Rect& rect) {
  ++clips_;
  std::uint64_t call = kHashStart;
  mix(call, &rect, sizeof rect);
  record(call, rect, true);
}

void CoverFinder::popClip() {
  if (clips_ > 0) --clips_;
  record(0xC1, {}, true);
}

void PartFinder::drawPicture(const PictureDraw& draw) {
  // The count goes up first, so even draws ignored here keep the numbering that hidden_ relies on.
  if (draws_++ < hidden_ || !draw.picture || draw.opacity == 0) return;
  const Rect box = draw.transform.boundsOf({{0, 0}, draw.size});
  if (box.intersection(part_).isEmpty()) return;
  const Rect grown = part_.unitedWith(box);
  // Compared as made, so that rounding can never grow the part for ever.
  const bool inside = grown.origin == part_.origin && grown.size == part_.size;
  if (inside || target_.clipsExactly(draw)) return;
  part_ = grown;
  // A larger part may now meet draws already passed, so again() reports the growth and the caller
  // can run another pass.
  grew_ = true;
}

void SkipFirstDraws::drawPicture(const PictureDraw& draw) {
  // With skipped_ at 3, draws 0, 1 and 2 are dropped and the fourth goes through; rectangles share
  // the counter.
  if (seen_++ >= skipped_) target_.drawPicture(draw);
}

void SkipFirstDraws::fillRect(const Rect& rect, Color color, std::uint8_t opacity) {
  if (seen_++ >= skipped_) target_.fillRect(rect, color, opacity);
}

}  // namespace engine

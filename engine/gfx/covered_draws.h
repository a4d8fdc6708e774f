// Leaving out what an opaque full-screen picture hides, and frames that would show nothing new:
// one pass finds the last such picture of a frame and a fingerprint of all its draws, the next
// draws the frame from that picture on.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/gfx/render_target.h"

namespace engine {

// One call of a frame as the fingerprint saw it, with where it drew (design units).
struct SurveyedCall {
  std::uint64_t hash = 0;
  Rect bounds;
  bool clip = false;  // a clip's change may change every draw inside it
};

// Where two frames' calls differ, old and new places together; none when they cannot be told apart
// call by call (calls added or removed, or a clip changed).
std::optional<Rect> changedBetween(const std::vector<SurveyedCall>& before,
                                   const std::vector<SurveyedCall>& now);

// Draws nothing; counts the draws of a frame, remembers how many come before the last one that
// covers the whole output (outside any clip), and sums up every call in a fingerprint.
class CoverFinder final : public RenderTarget {
 public:
  // Room is made for the calls expected (the last frame's), so that a frame allocates them once.
  explicit CoverFinder(const RenderTarget& target, std::size_t expectedCalls = 0) : target_(target) {
    calls_.reserve(expectedCalls);
  }
  void clear(Color) override {}
  void drawPicture(const PictureDraw& draw) override;
  void fillRect(const Rect& rect, Color color, std::uint8_t opacity) override;
  void pushClip(const Rect& rect) override;
  void popClip() override;
  void beginAmbient() override;
  void endAmbient() override;
  float pixelDensity() const override { return target_.pixelDensity(); }
  // Decodes the pictures of the last draws that fill the output, from the top, until one is opaque.
  std::size_t hiddenDraws() const;
  // The pictures not yet decoded that the frame draws from its last draw filling the output on:
  // all that drawing it is sure to decode.
  std::vector<const Picture*> undecodedShown() const;
  // Equal for two frames that draw the same pictures the same way (pictures never change pixels),
  // ambient nodes apart: only where they are drawn counts here.
  std::uint64_t fingerprint() const { return hash_; }
  // The same for the draws of ambient nodes.
  std::uint64_t ambientFingerprint() const { return ambientHash_; }
  // Where the ambient nodes drew, in design units: all that their motion changes on the output.
  const Rect& ambientBounds() const { return ambientBounds_; }
  // Every call of the frame but the ambient nodes', in order.
  const std::vector<SurveyedCall>& calls() const { return calls_; }
  std::vector<SurveyedCall> takeCalls() { return std::move(calls_); }

 private:
  // Into the ambient fingerprint and bounds within an ambient node, else into the frame's and its calls.
  void record(std::uint64_t call, const Rect& bounds, bool clip = false);

  const RenderTarget& target_;
  std::size_t draws_ = 0;
  std::vector<std::pair<std::size_t, const Picture*>> filling_;    // draws that fill the output, in order
  std::vector<std::pair<std::size_t, const Picture*>> undecoded_;  // draws of pictures not yet decoded
  int clips_ = 0;
  int ambientDepth_ = 0;
  static constexpr std::uint64_t kHashStart = 14695981039346656037ull;  // FNV-1a's start
  std::uint64_t hash_ = kHashStart;
  std::uint64_t ambientHash_ = kHashStart;
  Rect ambientBounds_;
  std::vector<SurveyedCall> calls_;
};

// Grows a part of the output until no draw it meets would be cut by it in a way that changes
// pixels: such a draw is taken into the part in whole. Draws hidden under a cover do not count.
class PartFinder final : public RenderTarget {
 public:
  PartFinder(const RenderTarget& target, const Rect& part, std::size_t hiddenDraws)
      : target_(target), part_(part), hidden_(hiddenDraws) {}
  void clear(Color) override {}
  void drawPicture(const PictureDraw& draw) override;
  void fillRect(const Rect&, Color, std::uint8_t) override { ++draws_; }
  void pushClip(const Rect&) override {}
  void popClip() override {}
  float pixelDensity() const override { return target_.pixelDensity(); }
  const Rect& part() const { return part_; }
  // Starts another pass; true when the last one grew the part.
  bool again() {
    const bool grew = grew_;
    grew_ = false;
    draws_ = 0;
    return grew;
  }

 private:
  const RenderTarget& target_;
  Rect part_;
  std::size_t hidden_, draws_ = 0;
  bool grew_ = false;
};

// Hands every call on to the target but the first few draws.
class SkipFirstDraws final : public RenderTarget {
 public:
  SkipFirstDraws(RenderTarget& target, std::size_t skipped) : target_(target), skipped_(skipped) {}
  void clear(Color color) override { target_.clear(color); }
  void drawPicture(const PictureDraw& draw) override;
  void fillRect(const Rect& rect, Color color, std::uint8_t opacity) override;
  void pushClip(const Rect& rect) override { target_.pushClip(rect); }
  void popClip() override { target_.popClip(); }
  void present() override { target_.present(); }
  std::size_t drawCount() const override { return target_.drawCount(); }
  float pixelDensity() const override { return target_.pixelDensity(); }

 private:
  RenderTarget& target_;
  std::size_t skipped_, seen_ = 0;
};

}  // namespace engine

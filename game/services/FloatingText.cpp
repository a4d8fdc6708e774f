/*
 * Builds labels in the current language's font, works out the scale that fits one into a width,
 * and makes the motion that ends by removing its node.
 */
#include "game/services/FloatingText.h"

#include "game/text/Languages.h"

namespace {

constexpr float kMaxTextScale = 10.0f;
constexpr float kTextShrinkStep = 0.95f;
constexpr double kFloatingTextSeconds = 1.5;

}  // namespace

std::shared_ptr<engine::Label> makeLabel(const std::string& text, int size) {
  auto label = engine::make<engine::Label>(text, Languages::current().fontPath(), static_cast<float>(size));
  label->setAnchor(0.5f, 0.5f);
  label->setTextColor(engine::kWhite);
  return label;
}

float fitScale(const engine::Node& label, float width) {
  float s = label.scaleX();
  // Written as a negated range test so that a NaN scale is replaced as well.
  if (!(s <= kMaxTextScale && s >= 0)) s = kMaxTextScale;
  float labelWidth = label.contentSize().width;
  // A label of no width would never fit by shrinking; it already fits.
  if (labelWidth <= 0) return s;
  while (labelWidth * s > width && s > 0) s *= kTextShrinkStep;
  // A label 100 wide at scale 1 fitted into 90 passes 95 and 90.25 and stops at about 85.7, scale
  // 0.857.
  return s;
}

engine::ActionPtr driftAndVanish(engine::Vec2 target) {
  return engine::sequence({engine::moveTo(kFloatingTextSeconds, target), engine::removeSelf()});
}

#include "game/services/FloatingText.h"

#include "game/services/Options.h"
#include "game/text/Languages.h"

namespace {

constexpr float kMaxTextScale = 10.0f;
constexpr float kTextShrinkStep = 0.95f;
constexpr int kMostShrinkSteps = 1000;  // 0.95^1000 is about 5e-23: nothing is left to see
constexpr double kFloatingTextSeconds = 1.5;

}  // namespace

std::shared_ptr<engine::Label> makeLabel(const std::string& text, int size) {
  auto label = engine::make<engine::Label>(text, Languages::current().fontPath(),
                                           options::textSize(static_cast<float>(size)));
  label->setAnchor(0.5f, 0.5f);
  label->setTextColor(engine::kWhite);
  return label;
}

float fitScale(const engine::Node& label, float width) {
  float s = label.scaleX();
  if (!(s <= kMaxTextScale && s >= 0)) s = kMaxTextScale;
  float labelWidth = label.contentSize().width;
  // A label of no width would never fit by shrinking; it already fits. No width to fit into
  // (none, or less than none) says nothing about the label, which is left as it is.
  if (labelWidth <= 0 || !(width > 0)) return s;
  // Within a width far below the label's, the steps would end on the smallest float and stay there.
  for (int step = 0; step < kMostShrinkSteps && labelWidth * s > width; ++step) s *= kTextShrinkStep;
  return s;
}

engine::ActionPtr driftAndVanish(engine::Vec2 target) {
  return engine::sequence({engine::moveTo(kFloatingTextSeconds, target), engine::removeSelf()});
}

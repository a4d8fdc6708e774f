#include "game/dungeon/feel/CoinCount.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/action.h"
#include "game/save/RecordFields.h"

namespace dungeon {
namespace {

constexpr const char* kCountTimer = "countCoins";

}  // namespace

void showBalance(engine::Label& label, int balance) {
  label.unschedule(kCountTimer);
  // A count still running goes on from the number it shows.
  const long long from = std::strtoll(label.text().c_str(), nullptr, 10);
  if (balance == from || !label.isRunning()) {
    label.setText(formatText("%d", balance));
    return;
  }
  auto elapsed = std::make_shared<float>(0.0f);
  // The timer is the label's own, so it never outlives the label it writes to.
  engine::Label* counter = &label;
  label.schedule(kCountTimer, 0, [counter, from, balance, elapsed](float dt) {
    *elapsed += dt;
    const float t = std::min(1.0f, *elapsed / kCoinCountSeconds);
    const double eased = engine::ease(engine::Easing::Out, t);
    counter->setText(formatText("%lld", from + std::llround(static_cast<double>(balance - from) * eased)));
    if (t >= 1.0f) counter->unschedule(kCountTimer);
  });
}

}  // namespace dungeon

#include "engine/gfx/unseen_particle_lives.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {
namespace {

// Lives are counted up to this many steps ahead (68 s at 60 steps a second); a longer one is
// lowered step by step until it comes within them.
constexpr std::uint64_t kMostStepsAhead = 4095;
constexpr std::size_t kFewestRingSteps = 64;
constexpr std::size_t kSpareBirths = 32;

// The one way a life is lowered by a step, for the table and the step-by-step lives alike.
float lowered(float life, float dt) {
  return life - dt;
}

// The longest life that is gone within n steps of dt, for n from 0 on. One step never takes a
// longer life below a shorter one, so the lives gone within n steps are exactly those up to the
// n-th longest, and the next longest is the largest float one step takes to the n-th or below.
class LastSteps {
 public:
  // The step at which a life is gone (1: the next), or nothing when that lies beyond the table.
  std::optional<std::uint64_t> of(float dt, float life);

 private:
  float dt_ = 0;
  std::vector<float> longest_{0.0f};
};

std::optional<std::uint64_t> LastSteps::of(float dt, float life) {
  if (dt != dt_) {
    dt_ = dt;
    longest_.assign(1, 0.0f);
  }
  constexpr float kUp = std::numeric_limits<float>::infinity();
  while (longest_.back() < life && longest_.size() <= kMostStepsAhead) {
    const float last = longest_.back();
    float next = last + dt;
    while (lowered(std::nextafter(next, kUp), dt) <= last) next = std::nextafter(next, kUp);
    while (lowered(next, dt) > last) next = std::nextafter(next, -kUp);
    if (next == last) break;  // lives this long no longer shorten at all
    longest_.push_back(next);
  }
  if (longest_.back() < life) return std::nullopt;
  // Near life / dt, as each step takes about dt; found from there in a step or two.
  const std::size_t most = longest_.size() - 1;
  std::size_t steps = std::clamp<std::size_t>(static_cast<std::size_t>(life / dt), 1, most);
  while (steps > 1 && longest_[steps - 1] >= life) --steps;
  while (longest_[steps] < life) ++steps;
  return steps;
}

LastSteps& lastSteps() {
  thread_local LastSteps table;
  return table;
}

}  // namespace

void UnseenParticleLives::countAfresh(float dt) {
  // Deaths counted for steps of another length would fall on the wrong steps.
  adopt(take());
  dt_ = dt;
}

void UnseenParticleLives::adopt(const std::vector<float>& lives) {
  stepped_.insert(stepped_.end(), lives.begin(), lives.end());
}

std::vector<float> UnseenParticleLives::take() {
  std::vector<float> lives = std::move(stepped_);
  stepped_.clear();
  for (const Scheduled& s : births_) {
    if (s.dies <= step_) continue;
    float life = s.life;
    for (std::uint64_t n = s.born; n < step_; ++n) life = lowered(life, dt_);
    lives.push_back(life);
  }
  births_.clear();
  std::fill(deaths_.begin(), deaths_.end(), 0u);
  scheduled_ = 0;
  return lives;
}

void UnseenParticleLives::schedule(float life) {
  const std::optional<std::uint64_t> steps = lastSteps().of(dt_, life);
  if (!steps) {
    stepped_.push_back(life);
    return;
  }
  if (*steps >= deaths_.size()) makeRoomFor(*steps);
  ++deaths_[(step_ + *steps) & (deaths_.size() - 1)];
  ++scheduled_;
  births_.push_back({life, step_, step_ + *steps});
  if (births_.size() > 2 * scheduled_ + kSpareBirths) dropDead();
}

void UnseenParticleLives::makeRoomFor(std::uint64_t steps) {
  dropDead();
  deaths_.assign(std::max(kFewestRingSteps, std::bit_ceil(static_cast<std::size_t>(steps) + 1)), 0u);
  for (const Scheduled& s : births_) ++deaths_[s.dies & (deaths_.size() - 1)];
}

void UnseenParticleLives::dropDead() {
  std::erase_if(births_, [this](const Scheduled& s) { return s.dies <= step_; });
}

void UnseenParticleLives::stepOneByOne() {
  const std::vector<float> lives = std::move(stepped_);
  stepped_.clear();
  for (float life : lives) {
    life = lowered(life, dt_);
    if (life <= 0) continue;
    schedule(life);
  }
}

}  // namespace engine

// The particles of an emitter that nothing draws, kept as no more than the step at which each one
// dies: all that decides how many more the emitter may emit, and when a finite one is done.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Counts, step by step, exactly the particles that lowering each life by the step's time in float
// arithmetic until it reaches 0 would keep, without touching each life at every step: a life's
// last step is looked up once, at its birth, for as long as the steps keep one length.
class UnseenParticleLives {
 public:
  std::size_t size() const { return scheduled_ + stepped_.size(); }
  bool empty() const { return size() == 0; }

  // One step of dt: every life given before it loses dt, and those down to 0 or below are gone.
  // Inline, as every unseen emitter takes one at each tick.
  void age(float dt) {
    if (dt != dt_) countAfresh(dt);
    ++step_;
    if (!deaths_.empty()) {
      std::uint32_t& dying = deaths_[step_ & (deaths_.size() - 1)];
      scheduled_ -= dying;
      dying = 0;
    }
    if (!stepped_.empty()) stepOneByOne();
  }
  // A particle born within this step, after its aging: it first ages on the next one.
  void add(float life) {
    if (dt_ > 0) {
      schedule(life);
    } else {
      stepped_.push_back(life);
    }
  }
  // Lives as they stand after the last step, to be aged from the next one on.
  void adopt(const std::vector<float>& lives);
  // Each particle's life now, as aging it at every step would have left it; keeps none.
  std::vector<float> take();

 private:
  struct Scheduled {
    float life;  // at its birth
    std::uint64_t born, dies;
  };

  void countAfresh(float dt);
  void schedule(float life);
  void makeRoomFor(std::uint64_t steps);
  void dropDead();
  void stepOneByOne();

  float dt_ = 0;  // the length of the steps the deaths were counted for
  std::uint64_t step_ = 0;
  // How many die at each of the coming steps, at the step's number modulo the ring's size.
  std::vector<std::uint32_t> deaths_;
  std::size_t scheduled_ = 0;
  std::vector<Scheduled> births_;  // of the scheduled, and some dead already, to give lives back
  // Lives too long for the table of last steps, or given before any step: lowered at each step
  // until short enough.
  std::vector<float> stepped_;
};

}  // namespace engine

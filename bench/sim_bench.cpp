// Times the balance simulator: a year of Easy days from a fresh save, played through the real scenes
// as `tamahagane --simulate 365 --mode easy` plays them. Prints figures only; it never fails on a time.
//   sim_bench [days] [policy]   (default: 365 greedy)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/store/store.h"
#include "game/sim/Modes.h"
#include "game/sim/Policy.h"
#include "game/sim/Simulation.h"
#include "platform/run/simulation_run.h"

namespace {

constexpr int kDefaultDays = 365;
constexpr std::uint32_t kSeed = 1;
constexpr double kGoalSeconds = 60;  // the goal for 365 days of Easy, at most

void line(const char* what, double value, const char* unit) {
  std::printf("%-52s %12.3f %s\n", what, value, unit);
}

}  // namespace

int main(int argc, char** argv) {
  const int days = argc > 1 ? std::atoi(argv[1]) : kDefaultDays;
  const std::string policyName = argc > 2 ? argv[2] : "greedy";
  const auto policy = sim::makePolicy(policyName);
  if (days < 1 || !policy) {
    std::fprintf(stderr, "usage: sim_bench [days] [greedy|saver]\n");
    return 2;
  }
  auto run =
      platform::makeSimulationRun(engine::Store::inMemory(), kSeed, {TG_GENERATED_ASSETS, TG_SOURCE_ASSETS});
  if (!run) return 1;

  int played = 0;
  double waveSeconds = 0, slowestDay = 0;
  const auto start = std::chrono::steady_clock::now();
  sim::Simulation simulation(platform::simulationServices(*run), *policy, sim::kEasy);
  const sim::RunEnd end = simulation.run(days, [&](const sim::DayRecord& day) {
    ++played;
    waveSeconds += day.waveSeconds;
    if (day.wallSeconds > slowestDay) slowestDay = day.wallSeconds;
  });
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double gameSeconds = run->stage().gameTime();

  std::printf("%d days of Easy asked, policy %s, seed %u: %d played (%s)\n", days, policyName.c_str(), kSeed,
              played, sim::runEndName(end));
  line("wall time", wall, "s");
  line("goal for 365 days, at most", kGoalSeconds, "s");
  line("wall time scaled to 365 days", played > 0 ? wall / played * 365 : 0, "s");
  line("days per wall second", played / wall, "days/s");
  line("wall time per day, mean", played > 0 ? wall / played * 1000 : 0, "ms");
  line("wall time per day, slowest", slowestDay * 1000, "ms");
  line("game time played", gameSeconds, "s");
  line("of it in waves", waveSeconds, "s");
  line("game seconds per wall second", gameSeconds / wall, "x");
  return 0;
}

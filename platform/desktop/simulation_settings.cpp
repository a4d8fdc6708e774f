// What a simulation takes beside its days and seeds: a rules file, the player's settings, and where
// the save of its last day goes.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/save/RecordFields.h"
#include "game/sim/Modes.h"
#include "platform/desktop/commands.h"
#include "platform/desktop/simulation_plan.h"

namespace platform {
namespace {

bool readRules(const std::string& path, rules::RuleOverrides& out) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // An empty file sets the failure state on text and not on in, so it passes the check below and
  // reaches the rules reader as empty text.
  if (in) text << in.rdbuf();
  if (!in) {
    std::cerr << "tamahagane: cannot read the rules file " << path << "\n";
    return false;
  }
  std::string error;
  auto overrides = rules::readRulesFile(text.str(), error);
  // Reading and applying share one error string, and the second step is skipped when the first
  // fails, so the message is that of the step that stopped.
  auto values = overrides ? rules::withOverrides(*overrides, error) : std::nullopt;
  if (!values) {
    std::cerr << "tamahagane: " << path << ": " << error << "\n";
    return false;
  }
  // Reached only when the whole file fits: a refused file leaves the constants as they were.
  rules::replaceConstants(*values);
  out = std::move(*overrides);
  return true;
}

bool readNeverBuy(const std::string& list, std::vector<std::string>& out) {
  std::stringstream items(list);
  // Items must match exactly, with no trimming: in "a, b" the second item is " b" and is refused.
  // An empty list gives no items, and a comma at the very end adds none.
  for (std::string item; std::getline(items, item, ',');) {
    const auto& kinds = sim::purchaseKinds();
    if (std::find(kinds.begin(), kinds.end(), item) == kinds.end()) {
      std::string names;
      for (const std::string& kind : kinds) names += (names.empty() ? "" : ", ") + kind;
      std::cerr << "tamahagane: --never-buy takes a list of " << names << "\n";
      return false;
    }
    out.push_back(item);
  }
  return true;
}

bool readAdPlaces(const std::string& list, std::vector<sim::AdPlace>& out) {
  // The list given replaces the places the habits started with rather than adding to them; an
  // empty list leaves none.
  out.clear();
  std::stringstream items(list);
  for (std::string item; std::getline(items, item, ',');) {
    bool known = false;
    for (int p = 0; p < sim::kAdPlaces; ++p) {
      const auto place = static_cast<sim::AdPlace>(p);
      if (item != sim::adPlaceName(place)) continue;
      known = true;
      // A place named twice is kept once, in the position of its first mention.
      if (std::find(out.begin(), out.end(), place) == out.end()) out.push_back(place);
    }
    if (!known) {
      std::cerr << "tamahagane: --ad-places takes a list of wave, energy, rocks\n";
      return false;
    }
  }
  return true;
}

// Items are not escaped, so they must be plain names; both callers pass names from a known set.
// Two items a and b give ["a", "b"], and no items give [].
std::string quotedList(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "\"" : ", \"") + item + "\"";
  return "[" + out + "]";
}

}  // namespace

bool readPlayerAndRules(SimulationPlan& plan) {
  const Options& o = plan.options;
  if (o.rules && !readRules(*o.rules, plan.rules)) return false;
  if (o.neverBuy && !readNeverBuy(*o.neverBuy, plan.neverBuy)) return false;
  // The wrapper takes over the policy chosen earlier, and from here on plan.policy is the wrapper,
  // also when the summaries ask for its name.
  if (!plan.neverBuy.empty())
    plan.policy = std::make_unique<sim::LeavingOut>(std::move(plan.policy), plan.neverBuy);
  if (o.adPlaces && !readAdPlaces(*o.adPlaces, plan.habits.adPlaces)) return false;
  // An option left out keeps the default already in the plan. combineGems below has no such unset
  // state and is always copied.
  plan.habits.adsPerSession = o.adsPerSession.value_or(plan.habits.adsPerSession);
  plan.habits.combinesGems = o.combineGems;
  plan.habits.towerEvery = o.towerEvery.value_or(plan.habits.towerEvery);
  plan.times.gapHours = o.sessionGapHours.value_or(plan.times.gapHours);
  plan.times.perDay = o.sessionsPerDay.value_or(plan.times.perDay);
  // Tested after both values are in, since the gap and the number of sessions are judged together.
  if (const std::string problem = plan.times.problem(); !problem.empty()) {
    std::cerr << "tamahagane: --session-gap and --sessions-per-day: " << problem << "\n";
    return false;
  }
  // Checked before the first day is played, so that a long simulation is not refused at its end.
  // symlink_status does not follow links, so a link whose target is gone still counts as being
  // there.
  for (int mode : plan.modes) {
    const auto path = keptSavePath(plan, mode);
    if (path && std::filesystem::symlink_status(*path).type() != std::filesystem::file_type::not_found) {
      std::cerr << "tamahagane: --keep-save writes a new file, and " << path->string()
                << " is there already; remove it or name another\n";
      return false;
    }
  }
  return true;
}

std::string settingsJson(const SimulationPlan& plan) {
  const sim::PlayHabits& habits = plan.habits;
  std::vector<std::string> places;
  for (sim::AdPlace place : habits.adPlaces) places.emplace_back(sim::adPlaceName(place));
  return "  \"rules\": " + rules::overridesJson(plan.rules) +
         ",\n  \"never_buy\": " + quotedList(plan.neverBuy) +
         ",\n  \"session_gap_hours\": " + formatText("%g", plan.times.gapHours) +
         ",\n  \"sessions_per_day\": " + std::to_string(plan.times.perDay) +
         ",\n  \"ads_per_session\": " + std::to_string(habits.adsPerSession) +
         ",\n  \"ad_places\": " + quotedList(places) +
         ",\n  \"combines_gems\": " + (habits.combinesGems ? "true" : "false") +
         ",\n  \"tower_every\": " + std::to_string(habits.towerEvery) + ",\n";
}

std::optional<std::filesystem::path> keptSavePath(const SimulationPlan& plan, int mode) {
  if (!plan.options.keepSave) return std::nullopt;
  std::filesystem::path path(*plan.options.keepSave);
  // One mode keeps the name as given. With several, the mode goes before the extension so that
  // they do not overwrite one another: out/last.db becomes out/last-easy.db for a mode named easy.
  if (plan.modes.size() == 1) return path;
  const std::string stem = path.stem().string() + "-" + sim::modeName(mode);
  return path.replace_filename(stem + path.extension().string());
}

bool keepSave(const engine::Store& store, const std::filesystem::path& path) {
  auto kept = engine::Store::open(path.string());
  // replaceAll takes the whole snapshot, so the file ends up with the contents of the run's store
  // and nothing else.
  if (!kept || !kept->replaceAll(store.snapshot())) {
    std::cerr << "tamahagane: cannot keep the last day's save in " << path.string() << "\n";
    return false;
  }
  return true;
}

}  // namespace platform

#include "game/dungeon/DungeonWave.h"

#include "engine/gfx/sprite.h"
#include "game/rules/RuleConstants.h"
#include "game/save/Saturating.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"
#include "game/text/Languages.h"

namespace dungeon {
namespace {

constexpr int kNoticeSize = 35;
constexpr int kNoticeZ = 999;

}  // namespace

void DungeonWave::start() {
  if (run_.running) return;
  std::vector<KatanaRecord> fighters;
  std::vector<int> slots;
  for (const Placement& placement : run_.map.placements()) {
    // A record stored under another katana's id stays on its slot but sits the wave out.
    if (placement.record.id != placement.katanaId) continue;
    fighters.push_back(placement.record);
    slots.push_back(placement.slot);
  }
  // Creeps would walk for ever if nothing could fight them.
  if (fighters.empty()) {
    showNoKatanaNotice();
    return;
  }
  walk_.startSpawning();
  run_.brokenKatanas.clear();
  run_.records = std::move(fighters);
  run_.activeSlots = std::move(slots);
  run_.coins = saturated(static_cast<long long>(rules::constants().wavePayPerDay) * run_.day);
  run_.kills = 0;
  run_.running = true;
  if (run_.showWaveControls) run_.showWaveControls(true);
}

void DungeonWave::showNoKatanaNotice() {
  const float W = run_.shared.W, H = run_.shared.H;
  // With none owned the way on is to forge one; with some, to place one.
  const bool ownsNone = load(keys::ownedKatanas).empty();
  playEffect(sounds::refusal);
  // The picture goes in first so that the text stays readable over it.
  auto help = engine::make<engine::Sprite>(ownsNone ? "img/help/h12.png" : "img/help/h11.png");
  help->setScale(layout::scaleForWidth(*help, 0.8f * W));
  help->setAnchor(0.5f, 0.5f);
  help->setPosition(0.5f * W, 0.4f * H);
  run_.layer->addChild(help, kNoticeZ);
  help->runAction(driftAndVanish({0.5f * W, 0.55f * H}));

  auto label = makeLabel(Languages::current().textForKey(ownsNone ? "sMKata" : "setKata"), kNoticeSize);
  label->setScale(fitScale(*label, 0.85f * W));
  label->setPosition(0.5f * W, 0.5f * H);
  run_.layer->addChild(label, kNoticeZ);
  label->runAction(driftAndVanish({0.5f * W, 0.65f * H}));
}

}  // namespace dungeon

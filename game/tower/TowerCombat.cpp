/*
 * Settles the contacts between the katana and a boss or fireball. onContactBegin() sorts the pair,
 * exchange() works out both blows, the enemy goes to kill() or hit(), and the katana's wear comes
 * last. An enemy's hit points live in its node's name: exchange() reads the record from there and
 * hit() writes it back for the next contact. run_ carries the coins, level, gems and katana that
 * the labels and the end panel show. A struck enemy's body is switched off at once, so it makes no
 * further contacts while its action plays.
 */
#include "game/tower/TowerCombat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/action.h"
#include "engine/gfx/particle_system.h"
#include "engine/physics/body.h"
#include "engine/ui/progress_bar.h"
#include "game/rules/GemRecords.h"
#include "game/rules/KatanaRecords.h"
#include "game/save/Counters.h"
#include "game/save/RecordFields.h"
#include "game/save/Saturating.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"
#include "game/text/Languages.h"
#include "game/tower/ContactRules.h"

namespace tower {

namespace {

constexpr const char* kSlashEffect = "img/effect/Slash.plist";
constexpr float kSlashScale = 0.2f;
constexpr int kSlashZ = 999;
constexpr const char* kHurtSound = "sound/owww.wav";

constexpr double T = 0.5;
constexpr float kDyingScale = 0.01f;
constexpr int kFloatingTextZ = 5;
constexpr int kRewardTextSize = 15;
constexpr int kBossDamageTextSize = 15;
constexpr int kKatanaDamageTextSize = 16;
constexpr float kRise = 50;
constexpr std::uint8_t kHurtOpacity = 100;
constexpr double kFireballGrowSeconds = 0.3;
constexpr double kFireballFadeSeconds = 0.25;
constexpr float kStatusWidth = 0.3f;  // of W

bool isEnemyTag(int tag) {
  return tag == kBossTag || tag == kFireballTag;
}

}  // namespace

bool TowerCombat::onContactBegin(const engine::Contact& contact) {
  engine::Node* katana = contact.a;
  engine::Node* enemy = contact.b;
  if (!katana || !enemy) return true;
  // The two nodes come in either order; after the swap, a pair without the katana or without an
  // enemy still fails the test below.
  if (katana->tag() != kKatanaTag) std::swap(katana, enemy);
  if (katana->tag() != kKatanaTag || !isEnemyTag(enemy->tag())) return true;
  if (!run_.isPlaying() || run_.katanaNode.get() != katana) return true;
  exchange(*katana, *enemy, contact.point);
  return true;
}

void TowerCombat::exchange(engine::Node& katana, engine::Node& enemy, engine::Vec2 point) {
  const std::optional<TowerEnemy> record = TowerEnemy::read(enemy.name());
  if (!record) {
    logBadRecord(kLogTag, "contact", enemy.name(), "is not a tower enemy; the contact is ignored");
    return;
  }
  if (!run_.katana) return;
  // A kill's counters, coins and gem reach the save together.
  SaveStore::Transaction blow(currentSaveStore());

  auto slash = engine::make<engine::ParticleEmitter>(kSlashEffect);
  slash->setPosition(point);
  slash->setScale(kSlashScale);
  // On the field, so that the end panel covers it.
  if (run_.battleLayer) run_.battleLayer->addChild(slash, kSlashZ);

  // The contact point is compared in world coordinates while position() is relative to the parent,
  // so the katana's place is converted before the distance is measured.
  const engine::Vec2 anchor =
      katana.parent() ? katana.parent()->toWorld(katana.position()) : katana.position();
  const float distance = std::hypot(point.x - anchor.x, point.y - anchor.y);
  const Blows blows = exchangeBlows(run_.katana->damage, record->power, run_.attacking,
                                    contactZone(distance, layout::shownWidth(katana)));

  TowerEnemy after = *record;
  // With 30 hit points, a blow of 12 leaves 18 and goes to hit(); a blow of 30 leaves 0 and kills.
  // Widening to long long before the minus keeps the negation from overflowing.
  after.hp = saturatedSum(record->hp, -static_cast<long long>(blows.dealt));
  if (after.hp < 1)
    kill(enemy, *record);
  else
    hit(enemy, after, blows.dealt);
  wearKatana(blows.taken);
}

void TowerCombat::kill(engine::Node& enemy, const TowerEnemy& record) {
  // A kill costs no sync of its own: the count joins the next commit (a boss's gem, the coins at
  // leaving, the level at the end) or the store's closing; a crash loses only uncommitted kills.
  addToCounter(keys::deferred(keys::questKills), 1);
  // The shrinking enemy stays on the field for another 0.25 s and must not be struck again in that
  // time.
  if (engine::Body* body = enemy.body()) body->setEnabled(false);
  enemy.stopAllActions();
  enemy.runAction(
      engine::sequence({engine::scaleTo(0.5 * T, kDyingScale * enemy.scaleX(), kDyingScale * enemy.scaleY()),
                        engine::removeSelf()}));

  const int reward = record.killReward();
  run_.coins = saturatedSum(run_.coins, reward);
  if (run_.battleLayer) {
    rise(*run_.battleLayer.get(), formatText("+%d", reward), kRewardTextSize, kYellow, enemy.position(),
         kRise);
  }
  if (run_.coinLabel) run_.coinLabel->setText(formatText("%d", run_.coins));

  // Handles whose node is gone are dropped along with this enemy, before killBoss() asks for the
  // next boss.
  std::erase_if(run_.enemies, [&](const engine::Handle<engine::Node>& e) { return !e || e.get() == &enemy; });
  if (enemy.tag() == kBossTag) killBoss(record);
}

void TowerCombat::killBoss(const TowerEnemy& record) {
  run_.level = std::min(run_.level + 1, kHighestLevel);
  addToCounter(keys::questDaysWon, 1);
  if (run_.levelLabel) {
    run_.levelLabel->setText(
        formatText("%s : %d", Languages::current().textForKey("level").c_str(), run_.level));
  }
  bosses_.nextBossAfterKill();
  save(keys::bossGemChance, record.bossGemChance());
  run_.gemsWon.push_back(GemRecords::current().createGem());
}

void TowerCombat::hit(engine::Node& enemy, const TowerEnemy& record, int dealt) {
  enemy.setName(record.record());
  if (engine::Body* body = enemy.body()) body->setEnabled(false);
  // A fireball goes at its first blow, whatever hit points it has left: it fades in 0.25 s while
  // doubling in size over 0.3 s, so it is unseen by the time it is removed.
  if (enemy.tag() == kFireballTag) {
    enemy.stopAllActions();
    enemy.runAction(
        engine::sequence({engine::scaleTo(kFireballGrowSeconds, 2 * enemy.scaleX(), 2 * enemy.scaleY()),
                          engine::removeSelf()}));
    enemy.runAction(engine::fadeOut(kFireballFadeSeconds));
    return;
  }
  if (run_.battleLayer) {
    rise(*run_.battleLayer.get(), formatText("-%d", dealt), kBossDamageTextSize, engine::kWhite,
         enemy.position(), kRise);
  }
  // Dividing as double keeps the fraction: 150 of 200 gives 75, where whole numbers would give 0.
  // A record without a positive maxHp leaves the bar alone.
  if (auto* bar = dynamic_cast<engine::ProgressBar*>(enemy.childByName(kHitBarName)); bar && record.maxHp > 0)
    bar->setPercent(static_cast<float>(static_cast<double>(record.hp) / record.maxHp * 100));
  // The boss flickers and cannot be hit again until its body is back.
  engine::Handle<engine::Node> boss(enemy.self());
  // With T at 0.5 the steps last 0.15, 0.05 and 0.05 s, so the boss is out of reach for 0.25 s.
  enemy.runAction(engine::sequence({engine::fadeTo(0.3 * T, kHurtOpacity), engine::fadeTo(0.1 * T, 255),
                                    engine::delay(0.1 * T), engine::call([boss] {
                                      if (engine::Node* b = boss.get(); b && b->body())
                                        b->body()->setEnabled(true);
                                    })}));
}

void TowerCombat::wearKatana(int taken) {
  engine::Label* status = run_.statusLabel.get();
  if (status) {
    const float below = status->position().y - layout::shownHeight(*status);
    // It hangs from its top under the hit points and falls away, never over them.
    engine::Label& number = rise(*run_.layer, formatText("-%d", taken), kKatanaDamageTextSize, engine::kWhite,
                                 {status->position().x, below}, -kRise);
    number.setAnchor(0.5f, 1);
    number.setName(kFieldNoticeName);
  }
  const int left = saturatedSum(run_.katanaHp(), -static_cast<long long>(taken));
  // The hit points are stored, never below 0, and shown before the callback runs, since the end
  // panel tells a broken katana from a pause by them.
  if (run_.katana) run_.katana->hp = std::max(left, 0);
  showStatus();
  playEffect(kHurtSound);
  if (left < 1) onKatanaBroken_();
}

void TowerCombat::showStatus() {
  engine::Label* status = run_.statusLabel.get();
  if (!status || !run_.katana) return;
  status->setText(formatText("%s: %d/%d", Languages::current().textForKey("hp").c_str(), run_.katana->hp,
                             run_.katana->maxHp));
  // The previous fit is undone first, so that a shorter text can grow back to full size.
  status->setScale(1);
  status->setScale(fitScale(*status, kStatusWidth * run_.W));
}

// The parent holds the label, so the returned reference is for adjusting it at once, not for
// keeping; a negative "by" makes the number sink.
engine::Label& TowerCombat::rise(engine::Node& parent, const std::string& text, int size,
                                 engine::Color colour, engine::Vec2 at, float by) {
  auto label = makeLabel(text, size);
  label->setTextColor(colour);
  label->setPosition(at);
  parent.addChild(label, kFloatingTextZ);
  label->runAction(driftAndVanish({at.x, at.y + by}));
  return *label;
}

}  // namespace tower

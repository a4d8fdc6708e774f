/*
 * Brings bosses and fireballs into the run's battle layer, driven by two named timers on the run's
 * layer. A one-shot timer makes a boss, and making it sets the repeating timer that throws
 * fireballs from the boss's place. Bosses and fireballs take their numbers from the run's shared
 * enemyCounter. The timer callbacks hold a bare this, so the schedule has to outlive both timers.
 */
#include "game/tower/BossSchedule.h"

#include <cmath>
#include <memory>

#include "engine/core/action.h"
#include "engine/gfx/sprite.h"
#include "engine/physics/body.h"
#include "engine/ui/progress_bar.h"
#include "game/rules/CreepRecords.h"
#include "game/services/ClearColours.h"
#include "game/services/Layout.h"
#include "game/tower/TowerEnemy.h"

namespace tower {

namespace {

constexpr const char* kSpawnTimer = "spawnBoss";
constexpr const char* kFireballTimer = "throwFireball";
constexpr const char* kFireballPicture = "img/icon/fBall.png";
constexpr const char* kBarPicture = "img/icon/btHp1.png";
constexpr const char* kBarFramePicture = "img/icon/btHp2.png";

constexpr engine::Vec2 kSpawnPoint{0.75f, 0.5f};  // of W and H
constexpr int kEnemyZ = 33;
constexpr int kBarZ = 10, kBarFrameZ = 9;
constexpr float kBossWidth = 0.2f;        // of W
constexpr float kFireballWidth = 0.085f;  // of W
constexpr float kBossBodyShare = 0.45f;
constexpr float kHopShare = 0.35f;  // of the boss's shown height
constexpr double kHopSeconds = 1.0;
constexpr int kFewestFireballSeconds = 3, kMostFireballSeconds = 5;
constexpr float kFireballSpeed = 130;  // units per second
constexpr double kFireballGrowSeconds = 0.3;
constexpr double kFireballFadeSeconds = 0.25;

}  // namespace

void BossSchedule::firstBossAfterStart() {
  run_.layer->scheduleOnce(kSpawnTimer, kFirstBossSeconds, [this](float) { spawnBoss(); });
}

void BossSchedule::nextBossAfterKill() {
  run_.layer->scheduleOnce(kSpawnTimer, kNextBossSeconds, [this](float) { spawnBoss(); });
}

void BossSchedule::spawnBoss() {
  // The timer sits on the run's layer, not on the battle layer, so it can fire while there is no
  // battle layer to add to.
  if (!run_.battleLayer) return;
  const float W = run_.W, H = run_.H;
  std::shared_ptr<engine::Sprite> boss = CreepRecords::current().makeWingedSlime(run_.level, true);
  boss->setAnchor(0.5f, 0.5f);
  boss->setPosition(kSpawnPoint.x * W, kSpawnPoint.y * H);
  boss->setTag(kBossTag);
  boss->setName(TowerEnemy::boss(run_.level, run_.enemyCounter).record());
  boss->setScale(layout::scaleForWidth(*boss, kBossWidth * W));
  run_.battleLayer->addChild(boss, kEnemyZ);
  // Fireballs share the counter but are not entered in this list.
  run_.enemies.emplace_back(boss);
  ++run_.enemyCounter;

  addHitBar(*boss);
  const engine::Size size = boss->contentSize();
  // Measured from the picture's own size, not the shown one: a 200 by 100 picture gets a 90 by 45
  // box.
  auto body = std::make_unique<engine::Body>(
      engine::Body::box({kBossBodyShare * size.width, kBossBodyShare * size.height}));
  body->setContactTestMask(kContactMask);
  boss->setBody(std::move(body));
  // The jump ends where it starts, so the boss hops in place. Its height comes from the shown
  // height, which is why the scale is set before this.
  boss->runAction(engine::repeatForever(
      engine::jumpTo(kHopSeconds, boss->position(), kHopShare * layout::shownHeight(*boss), 1)));

  // Drawn once for this boss, so its fireballs come at an even pace.
  const int every = run_.rolls().uniformInt(kFewestFireballSeconds, kMostFireballSeconds);
  run_.layer->schedule(kFireballTimer, static_cast<float>(every), [this](float) { throwFireball(); });
}

void BossSchedule::addHitBar(engine::Node& boss) {
  const engine::Size size = boss.contentSize();
  // In the boss's own unscaled units, since bar and frame are its children and so hop and scale
  // with it.
  const engine::Vec2 above{0.5f * size.width, 1.1f * size.height};
  auto bar = engine::make<engine::ProgressBar>(kBarPicture, engine::BarDirection::LeftToRight);
  bar->setName(kHitBarName);
  bar->setPosition(above);
  bar->setScale(layout::scaleForWidth(*bar, size.width));
  bar->setPercent(100);
  boss.addChild(bar, kBarZ);
  auto frame = engine::make<engine::Sprite>(kBarFramePicture);
  frame->setAnchor(0.5f, 0.5f);
  frame->setPosition(above);
  frame->setScale(layout::scaleForWidth(*frame, size.width));
  boss.addChild(frame, kBarFrameZ);
  clear::markQuarters(boss, *bar, kBarFrameZ + 1);
}

void BossSchedule::throwFireball() {
  // Without a katana there is no target to aim at.
  if (!run_.battleLayer || !run_.katanaNode) return;
  const float W = run_.W, H = run_.H;
  auto fireball = engine::make<engine::Sprite>(kFireballPicture);
  fireball->setAnchor(0.5f, 0.5f);
  fireball->setPosition(kSpawnPoint.x * W, kSpawnPoint.y * H);
  fireball->setTag(kFireballTag);
  fireball->setName(TowerEnemy::fireball(run_.level, run_.enemyCounter).record());
  fireball->setScale(layout::scaleForWidth(*fireball, kFireballWidth * W));
  run_.battleLayer->addChild(fireball, kEnemyZ);
  ++run_.enemyCounter;
  auto body =
      std::make_unique<engine::Body>(engine::Body::circle(kBossBodyShare * fireball->contentSize().width));
  body->setContactTestMask(kContactMask);
  fireball->setBody(std::move(body));

  const engine::Vec2 target = run_.katanaNode->position();
  const engine::Vec2 from = fireball->position();
  // Flight time follows the distance to keep the speed constant: 260 units at 130 a second take 2
  // s. The target is read once, so a katana that moves away is not followed.
  const double flight = std::hypot(target.x - from.x, target.y - from.y) / kFireballSpeed;
  fireball->runAction(
      engine::sequence({engine::moveTo(flight, target),
                        engine::scaleTo(kFireballGrowSeconds, 2 * fireball->scale()), engine::removeSelf()}));
  // Runs beside the first sequence and starts fading as the growth starts. After a 2 s flight the
  // fireball is invisible at 2.25 s and removed at 2.3 s; a fade longer than the growth would be
  // cut off.
  fireball->runAction(engine::sequence({engine::delay(flight), engine::fadeOut(kFireballFadeSeconds)}));
}

}  // namespace tower

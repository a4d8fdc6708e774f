/*
 * Turns presses of the hit button into charged attacks and the cooldown after them. press() starts
 * a timer that counts hold steps, release() picks the attack from that count and runs it on the
 * katana, and finishAttack() follows when the attack's duration is over. The button's tag carries
 * the cooldown, while run_.attacking also tells KatanaMovement to leave the katana alone. The
 * timers sit on run_.layer and capture this object, so it must outlive them and the layer must
 * exist before the first press.
 */
#include "game/tower/KatanaControls.h"

#include "engine/core/action.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"
#include "game/tower/AttackPatterns.h"

namespace tower {

namespace {

constexpr const char* kHitPicture = "img/icon/btHit.png";
constexpr const char* kBarPicture = "img/icon/btHp1.png";
constexpr const char* kBarFramePicture = "img/icon/btHp2.png";
constexpr float kHitHeight = 0.2f;                // of H
constexpr engine::Vec2 kHitCorner{0.95f, 0.05f};  // of W and H, its bottom-right corner
constexpr int kHitZ = 10, kBarZ = 10, kBarFrameZ = 9;

constexpr const char* kHoldTimer = "countHold";
constexpr const char* kAttackTimer = "finishAttack";
constexpr const char* kCooldownBarTimer = "lowerCooldownBar";
constexpr const char* kReadyTimer = "hitReady";
constexpr float kCooldownBarTick = 0.095f;
// Ten ticks of 0.095 s take the bar from 100 to 0 in 0.95 s, just inside kCooldownSeconds, so the
// grey bar is gone before a new charge needs it.
constexpr float kCooldownBarStep = 10;  // percent
// A count of 3 shows 60 percent; five steps fill the bar.
constexpr float kPercentPerHoldStep = 20;

constexpr engine::Color kChargeGreen{0, 255, 0};
constexpr engine::Color kCooldownGrey{69, 69, 69};

constexpr int kNoticeSize = 15, kNoticeZ = 999;
constexpr float kNoticeWidth = 0.85f;              // of W
constexpr engine::Vec2 kNoticePoint{0.5f, 0.75f};  // of W and H
constexpr double kNoticeHoldSeconds = 1.0, kNoticeFadeSeconds = 0.5;

}  // namespace

void KatanaControls::buildHitButton(engine::Node& parent) {
  auto hit = engine::make<engine::Button>(kHitPicture);
  hit->setHandler([this](engine::Button&, engine::TouchPhase phase) { onHitButton(phase); });
  hit->setScale(layout::scaleForHeight(*hit, kHitHeight * run_.H));
  hit->setAnchor(1, 0);
  hit->setPosition(kHitCorner.x * run_.W, kHitCorner.y * run_.H);
  hit->setTag(kHitReady);
  hit->setName(kHitButtonName);
  parent.addChild(hit, kHitZ);
  hitButton_ = hit;

  // The bar and its frame are children of the button, so they are placed and fitted in its own
  // units, just above its top edge; the frame stays visible while the bar comes and goes.
  const engine::Size face = hit->contentSize();
  const engine::Vec2 above{0.5f * face.width, 1.1f * face.height};
  auto bar = engine::make<engine::ProgressBar>(kBarPicture, engine::BarDirection::LeftToRight);
  bar->setPosition(above);
  bar->setScale(layout::scaleForWidth(*bar, face.width));
  bar->setPercent(0);
  bar->setName(kChargeBarName);
  bar->setVisible(false);
  hit->addChild(bar, kBarZ);
  chargeBar_ = bar;
  auto frame = engine::make<engine::Sprite>(kBarFramePicture);
  frame->setAnchor(0.5f, 0.5f);
  frame->setPosition(above);
  frame->setScale(layout::scaleForWidth(*frame, face.width));
  hit->addChild(frame, kBarFrameZ);
}

void KatanaControls::onHitButton(engine::TouchPhase phase) {
  if (phase == engine::TouchPhase::Began) press();
  if (phase == engine::TouchPhase::Ended) release();
}

void KatanaControls::press() {
  if (!run_.isPlaying() || !hitButton_) return;
  // The tag turns to cooling as the attack starts, so a press during the attack gets the notice
  // too.
  if (hitButton_->tag() == kHitCooling) {
    showCooldownNotice();
    return;
  }
  if (run_.holding || run_.attacking) return;
  run_.holding = true;
  holdCount_ = 0;
  run_.layer->schedule(kHoldTimer, kHoldStepSeconds, [this](float) { countHold(); });
  if (chargeBar_) {
    chargeBar_->setPercent(0);
    chargeBar_->setVisible(true);
    chargeBar_->setTint(kChargeGreen);
  }
}

void KatanaControls::countHold() {
  holdCount_ = nextHoldCount(holdCount_);
  if (chargeBar_) chargeBar_->setPercent(kPercentPerHoldStep * static_cast<float>(holdCount_));
}

void KatanaControls::release() {
  // A release counts only after a press that began a charge; one that follows a cooldown notice
  // ends here.
  if (!run_.holding || run_.attacking) return;
  // With no boss on the field there is nothing to strike: the charge is dropped and the button
  // stays ready, instead of waiting for an attack that never ends.
  if (!run_.hasEnemies() || !run_.katanaNode) {
    dropCharge();
    return;
  }
  // The walk is ended first, so that no leftover move pulls against the attack. attack() then has
  // to run before holdCount_ is cleared, since the count picks the pattern.
  run_.katanaNode->stopAllActions();
  movement_.stopForAttack();
  attack();
  run_.holding = false;
  run_.attacking = true;
  if (hitButton_) hitButton_->setTag(kHitCooling);
  run_.layer->unschedule(kHoldTimer);
  holdCount_ = 0;
  if (chargeBar_) chargeBar_->setVisible(false);
}

void KatanaControls::dropCharge() {
  if (!run_.holding) return;
  run_.holding = false;
  run_.layer->unschedule(kHoldTimer);
  holdCount_ = 0;
  if (chargeBar_) chargeBar_->setVisible(false);
}

void KatanaControls::attack() {
  engine::Node& katana = *run_.katanaNode.get();
  engine::ActionPtr pattern = attackPattern(holdCount_, katana.position(), run_.W, run_.rolls());
  // The duration is read before the pattern is moved away; a timer of that length calls
  // finishAttack(), not the action itself.
  const auto seconds = static_cast<float>(pattern->duration());
  katana.runAction(std::move(pattern));
  run_.layer->scheduleOnce(kAttackTimer, seconds, [this](float) { finishAttack(); });
}

void KatanaControls::finishAttack() {
  run_.holding = false;
  run_.attacking = false;
  if (chargeBar_) {
    chargeBar_->setPercent(100);
    chargeBar_->setVisible(true);
    chargeBar_->setTint(kCooldownGrey);
  }
  run_.layer->schedule(kCooldownBarTimer, kCooldownBarTick, [this](float) { lowerCooldownBar(); });
  run_.layer->scheduleOnce(kReadyTimer, kCooldownSeconds, [this](float) {
    if (hitButton_) hitButton_->setTag(kHitReady);
  });
  // This comes after run_.attacking is cleared, because step() does nothing while it is set.
  movement_.resumeAfterAttack();
}

void KatanaControls::lowerCooldownBar() {
  if (!chargeBar_) return;
  chargeBar_->setPercent(chargeBar_->percent() - kCooldownBarStep);
  if (chargeBar_->percent() <= 0) {
    chargeBar_->setVisible(false);
    run_.layer->unschedule(kCooldownBarTimer);
  }
}

void KatanaControls::showCooldownNotice() {
  auto notice = makeLabel(Languages::current().textForKey("attCd"), kNoticeSize);
  notice->setScale(fitScale(*notice, kNoticeWidth * run_.W));
  notice->setPosition(kNoticePoint.x * run_.W, kNoticePoint.y * run_.H);
  notice->setName(kFieldNoticeName);
  run_.layer->addChild(notice, kNoticeZ);
  notice->runAction(engine::sequence(
      {engine::delay(kNoticeHoldSeconds), engine::fadeOut(kNoticeFadeSeconds), engine::removeSelf()}));
}

}  // namespace tower

/*
 * Shows an offer to watch an ad for a reward and carries out the player's answer. press sorts
 * buttons by tag: the opening tag builds the dialog, and the tags that open puts on the dialog's
 * own buttons are handled in the same switch. The name of the button that opened the dialog
 * decides which offer is made, and the confirm button's tag carries that choice on to the matching
 * callback in rewards_. A false result means the tag is not one of the dialog's, so the caller can
 * look elsewhere.
 */
#include "game/mine/AdDialog.h"

#include "engine/core/scene.h"
#include "engine/gfx/sprite.h"
#include "game/save/Counters.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/HostCalls.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"

namespace {

constexpr int kDialogZ = 15;
constexpr float kButtonHeight = 0.12f;  // of H
constexpr float kMargin = 5;
constexpr int kButtonTextSize = 25;
constexpr int kOfferTextSize = 30;
constexpr float kOfferHeight = 0.58f;  // of H
constexpr float kConfirmTextShare = 0.8f;
constexpr float kOfferWidthShare = 0.8f;

}  // namespace

// The scene is held by reference and has to outlive this object.
AdDialog::AdDialog(engine::Node& scene, ButtonMaker makeButton, Rewards rewards)
    : scene_(scene), makeButton_(std::move(makeButton)), rewards_(std::move(rewards)) {}

bool AdDialog::press(engine::Button& button) {
  switch (button.tag()) {
    case kTagOpen:
      open(button);
      return true;
    case kTagClose:
      scene_.removeChildByName(button.name());
      return true;
    case kTagRefreshRocks:
      // This also takes the dialog down, and the pressed button with it, so button should not be
      // read after the call.
      watchAd();
      rewards_.refreshRocks();
      return true;
    case kTagRefillEnergy:
      watchAd();
      rewards_.refillEnergy();
      return true;
    default:
      return false;
  }
}

void AdDialog::open(engine::Button& pressed) {
  const float W = scene_.contentSize().width;
  const float H = scene_.contentSize().height;
  auto dialog = engine::make<engine::Layer>();
  // The dialog takes every touch that none of its buttons takes, so nothing under it is pressed.
  dialog->setTouchListener({[](const engine::Touch&) { return true; }, nullptr, nullptr, nullptr});
  scene_.addChild(dialog, kDialogZ, kName);

  auto backdrop = engine::make<engine::Sprite>("img/bg/bgB80.png");
  backdrop->setAnchor(0, 0);
  backdrop->setPosition(0, 0);
  layout::stretchTo(*backdrop, W, H);
  dialog->addChild(backdrop);

  engine::Button& back = addButton(*dialog, "img/icon/btArrB.png", kButtonHeight * H, kTagClose);
  back.setAnchor(0, 1);
  // The back arrow carries no word, as on every other screen, so nothing is drawn over it.
  back.setPosition(kMargin, H - kMargin);

  // Any other name gets the energy offer, so a new kind of offer needs its own test here as well
  // as its own tag.
  const bool offersRocks = pressed.name() == kRefreshOfferName;
  auto offer = makeLabel(Languages::current().textForKey(offersRocks ? "adsRef" : "adFullE"), kOfferTextSize);
  offer->setPosition(0.5f * W, kOfferHeight * H);
  dialog->addChild(offer);

  engine::Button& confirm = addButton(*dialog, "img/icon/btBt.png", kButtonHeight * H,
                                      offersRocks ? kTagRefreshRocks : kTagRefillEnergy);
  // Placed two text heights under the offer: with H 800 and a text 40 high, 464 - 80 = 384. The
  // height is taken before the offer is fitted to the width below, so a long text that shrinks
  // does not move the button.
  confirm.setPosition(0.5f * W, kOfferHeight * H - 2 * layout::shownHeight(*offer));
  addButtonText(confirm, Languages::current().textForKey("confirm"), kConfirmTextShare);

  offer->setScale(fitScale(*offer, kOfferWidthShare * W));
  // The opening button is hidden as soon as the dialog is up, even if the player then goes back.
  pressed.setVisible(false);
}

void AdDialog::watchAd() {
  showRewardedAd();
  addToCounter(keys::questAdsWatched, 1);
  scene_.removeChildByName(kName);
}

engine::Button& AdDialog::addButton(engine::Node& dialog, const char* picture, float height, int tag) {
  auto button = makeButton_(picture);
  button->setScale(layout::scaleForHeight(*button, height));
  button->setTag(tag);
  // Each button bears the dialog's name, because the closing tag removes the scene's child named
  // like the pressed button.
  button->setName(kName);
  dialog.addChild(button);
  return *button;
}

void AdDialog::addButtonText(engine::Button& button, const std::string& text, float widthShare) {
  auto label = makeLabel(text, kButtonTextSize);
  const engine::Size face = button.contentSize();
  label->setPosition(0.5f * face.width, 0.5f * face.height);
  label->enableShadow(engine::kBlack, {2, -2});
  // The text lies on the button, so it fits the button's own width.
  label->setScale(fitScale(*label, widthShare * face.width));
  button.addChild(label);
}

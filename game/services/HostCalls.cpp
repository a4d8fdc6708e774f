/*
 * Passes advertisement and store-page requests to the host activity by way of the context's host
 * bridge. Without a bridge each request is dropped silently, so callers need no check of their
 * own. The page addresses are read from the store at every call, so a changed setting takes effect
 * on the next opening.
 */
#include "game/services/HostCalls.h"

#include "engine/core/context.h"
#include "engine/core/host_bridge.h"
#include "engine/core/random.h"
#include "game/save/SaveStore.h"
#include "game/save/StoreKeys.h"

namespace {

constexpr const char* kDefaultRateUrl = "https://play.google.com/store/apps/details?id=org.tamahagane.game";
constexpr const char* kDefaultMoreUrl = "https://play.google.com/store/apps/developer?id=Tamahagane";

// showRewardedAd draws from [1, 5]; this one value picks the other ad network.
constexpr int kRewardAdLow = 1;
constexpr int kRewardAdHigh = 5;
// One of five equally likely values, so about one call in five goes to this network.
constexpr int kRewardAdChartboost = 3;

}  // namespace

void showInterstitialAd() {
  if (!kAdsOn) return;
  if (engine::HostBridge* host = engine::Context::current().host) host->callStatic("showAdFull");
}

void showRewardedAd() {
  if (!kAdsOn) return;
  const int pick = engine::Context::current().random->uniformInt(kRewardAdLow, kRewardAdHigh);
  if (engine::HostBridge* host = engine::Context::current().host) {
    host->callStatic(pick == kRewardAdChartboost ? "showAdchartboost" : "showAdPopup");
  }
}

void openRatePage() {
  if (engine::HostBridge* host = engine::Context::current().host) host->openUrl(StorePageSettings::rateUrl());
}

void openMoreGamesPage() {
  if (engine::HostBridge* host = engine::Context::current().host) host->openUrl(StorePageSettings::moreUrl());
}

std::string StorePageSettings::rateUrl() {
  // Read by name with its own default, because load would fall back to the key's empty text.
  return currentSaveStore().getString(keys::rateUrlSetting.name, kDefaultRateUrl);
}

std::string StorePageSettings::moreUrl() {
  return currentSaveStore().getString(keys::moreUrlSetting.name, kDefaultMoreUrl);
}

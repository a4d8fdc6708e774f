// The calls into the host activity: advertisements and the two store pages.
#pragma once

#include <string>

// The advertisement switch: when off, the advertisement calls do nothing.
inline constexpr bool kAdsOn = true;

void showInterstitialAd();
// One of the two rewarded-advertisement networks, picked at random.
void showRewardedAd();
void openRatePage();
void openMoreGamesPage();

// The two store pages the game opens; a build or a test can point them elsewhere through the store.
struct StorePageSettings {
  static std::string rateUrl();
  static std::string moreUrl();
};

// Counters in the save that only grow: adding stops at the largest count.
#pragma once

#include "game/save/Saturating.h"
#include "game/save/StoreKeys.h"

inline void addToCounter(const char* key, long long amount) {
  SaveStore& store = currentSaveStore();
  store.setInt(key, saturatedSum(store.getInt(key, 0), amount));
}
// A fixed key counts on from its own default.
inline void addToCounter(const keys::IntKey& key, long long amount) {
  save(key, saturatedSum(load(key), amount));
}

// The store as the game uses it: the engine's persistent key-value store of the running context.
#pragma once

#include "engine/core/context.h"
#include "engine/store/store.h"

using SaveStore = engine::Store;

inline SaveStore& currentSaveStore() {
  return *engine::Context::current().store;
}

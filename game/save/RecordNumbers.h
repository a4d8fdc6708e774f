// Numbers for new records ("Kt%d", "Gem%d") taken from a counter in the save.
#pragma once

#include "game/save/StoreKeys.h"

// One more than the counter (which the caller saves with the record), or 1 when the counter is at
// the largest count or damaged below zero; a number whose record key is taken is passed over, so a
// new record never overwrites one that exists.
int nextRecordNumber(const keys::IntKey& counter, const char* idPattern);

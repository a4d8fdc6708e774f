/*
 * Picks a new record's number without saving it: with the counter at 4 and the key for 5 taken, it
 * returns 6.
 */
#include "game/save/RecordNumbers.h"

#include <limits>

#include "game/save/RecordFields.h"

int nextRecordNumber(const keys::IntKey& counter, const char* idPattern) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  const int last = load(counter);
  int number = last >= 0 && last < kLargest ? last + 1 : 1;
  const SaveStore& store = currentSaveStore();
  while (number < kLargest && store.contains(formatText(idPattern, number))) ++number;
  return number;
}

/*
 * Cuts stored text into items and joins items back into text, and applies that format to lists in
 * the save.
 */
#include "game/save/RecordList.h"

#include <algorithm>

#include "game/save/SaveStore.h"

// The views point into text, which must outlive them. Empty items inside are kept: "a||b" gives
// three.
std::vector<std::string_view> splitListViews(std::string_view text, char separator) {
  std::vector<std::string_view> items;
  items.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1);
  std::size_t start = 0;
  // Each item runs up to the next separator, which it consumes; a separator at the very end therefore
  // leaves no empty last item.
  while (start < text.size()) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      items.push_back(text.substr(start));
      break;
    }
    items.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

std::vector<std::string> splitList(const std::string& text, char separator) {
  const std::vector<std::string_view> views = splitListViews(text, separator);
  return {views.begin(), views.end()};
}

// Nothing is escaped, so an item that contains the separator would be split in two when read back.
std::string joinList(const std::vector<std::string>& items, char separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += separator;
    text += items[i];
  }
  return text;
}

void appendToList(const std::string& key, const std::string& item) {
  SaveStore& store = currentSaveStore();
  const std::string current = store.getString(key, "");
  // The first item goes in without a separator, which would otherwise read back as an empty item
  // before it: "Kt1", then "Kt1|Kt2".
  store.setString(key, current.empty() ? item : current + "|" + item);
}

void removeKeys(const std::vector<std::string>& keys) {
  SaveStore& store = currentSaveStore();
  for (const std::string& key : keys) store.remove(key);
}

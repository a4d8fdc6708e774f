// The record-list format: items joined by "|" in one stored string; the empty string is the empty list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The items of text cut at separator; a separator at the very end leaves no empty last item.
std::vector<std::string> splitList(const std::string& text, char separator = '|');
// The same items as views into text, for records read often (a creep's state at every blow).
std::vector<std::string_view> splitListViews(std::string_view text, char separator = '|');
// The items joined with separator.
std::string joinList(const std::vector<std::string>& items, char separator = '|');
// Appends one item to the list stored under key.
void appendToList(const std::string& key, const std::string& item);
// Removes every key, in order.
void removeKeys(const std::vector<std::string>& keys);

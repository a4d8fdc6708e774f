// A gem's stored record (under its id "Gem%d") as values: read once where the store is read, written
// once where it is made. Only this file's source knows the order of its "|"-joined fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GemRecord {
  std::string id, image;
  int level = 1;
  int bonus = 0;  // shown only; the bonus is worked out again from colour and level
  std::string reserved = "0";
  int colour = 0;                  // 0..6 in a record the game wrote
  std::vector<std::string> later;  // fields past the colour, kept as they were

  // The record in text, or nothing (with one log line naming key and operation) when it is short or a
  // number is not one.
  static std::optional<GemRecord> parse(std::string_view text, std::string_view key,
                                        std::string_view operation);
  // The stored record of a gem id, or nothing (with one log line) when it is missing or bad.
  static std::optional<GemRecord> read(const std::string& id, std::string_view operation);
  std::string format() const;
  void write() const;
};

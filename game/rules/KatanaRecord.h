// A katana's stored record (under its id "Kt%d") as values: read once where the store is read, written
// once where it is written. Only this file's source knows the order of its "|"-joined fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KatanaRecord {
  std::string id, name, image;
  int damage = 0, hp = 0, maxHp = 0, level = 1, power = 0;
  std::string reserved = "0";
  std::vector<std::string> gems;  // the socketed gem ids, in socketing order
  double speed = 1;               // the factor of the swing's time
  int speedDecimals = 0;          // as stored: "1" when forged, "0.90" once a gem has changed it
  int critDamage = 0, critChance = 0;
  // The particle file of the first gem's colour, "-1" for none; records written before the field
  // existed have none at all.
  std::optional<std::string> effect;
  std::vector<std::string> later;  // fields past the effect, kept as they were

  // The record in text, or nothing (with one log line naming key and operation) when it has fewer
  // fields than the effect's place or a number is not one.
  static std::optional<KatanaRecord> parse(std::string_view text, std::string_view key,
                                           std::string_view operation);
  // The stored record of a katana id, or nothing (with one log line) when it is missing or bad.
  static std::optional<KatanaRecord> read(const std::string& id, std::string_view operation);
  std::string format() const;
  // Stores the record under its id.
  void write() const;

  // The speed factor as it is stored and shown.
  std::string shownSpeed() const;
  // The glow its gem gives the katana, when it has one.
  std::optional<std::string> effectFile() const;
};

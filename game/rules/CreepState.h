// A creep's state as values: the dungeon keeps it in the creep sprite's name as a "|"-joined record
// ("cr%d|attack|hp|max hp|path index|0"). Only this file's source knows the order of its fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct CreepState {
  std::string id;
  double attack = 0;  // what one blow takes from a katana's hit points
  bool dead = false;  // a dead creep's attack is stored as "0"
  int hp = 0, maxHp = 0;
  int pathIndex = 0;  // the last path point it reached
  std::string reserved = "0";

  // The state in a creep's name, or nothing (with one log line naming it and the operation) when it
  // is short or a number is not one.
  static std::optional<CreepState> parse(std::string_view text, std::string_view operation);
  std::string format() const;
  // What a blow of this creep takes: the attack's whole part.
  int blow() const { return static_cast<int>(attack); }
};

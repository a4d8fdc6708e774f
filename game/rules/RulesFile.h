// A rules file for the balance simulator: constants by name with their new values, as JSON (one
// object of numbers) or as flat TOML ("name = number" lines, "#" comments). Every name must be one
// of the rules' constants, and every value one it can take.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/rules/RuleConstants.h"

namespace rules {

// The names and values the file gives, in its order; nothing and the reason when it does not read
// or names a constant that does not exist. JSON when the text starts with "{", TOML otherwise.
using RuleOverrides = std::vector<std::pair<std::string, double>>;
std::optional<RuleOverrides> readRulesFile(std::string_view text, std::string& error);

// The constants with the overrides applied; nothing and the reason when a value does not fit
// (below the least the constant takes, or a fraction for a whole number).
std::optional<RuleConstants> withOverrides(const RuleOverrides& overrides, std::string& error);

// Every constant with its value, as a JSON rules file to start from.
std::string constantsJson(const RuleConstants& values);
// The overrides as one JSON object on a line.
std::string overridesJson(const RuleOverrides& overrides);

}  // namespace rules

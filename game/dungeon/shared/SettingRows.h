// A page of settings rows, as the desktop page and the options page lay them out: the setting's
// name on the left, a button on the right that steps its value, and the value written on it.
#pragma once

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/dungeon/shared/DungeonShared.h"

namespace dungeon {

// Over the settings panel (999), under the notices that float over everything.
inline constexpr int kSettingsPageZ = 1000;

// The text of a language key, and of a switch's value.
std::string settingText(const char* key);
std::string onOffText(bool on);

// The page over the settings panel with its close arrow and title; rows go on it.
std::shared_ptr<engine::Layer> makeSettingsPage(const DungeonShared& shared, const std::string& name,
                                                const std::string& title);
// Row `row` from the top: the value button is named after the setting and carries the tag.
void addSettingRow(const DungeonShared& shared, engine::Layer& page, const std::string& setting,
                   const std::string& name, const std::string& value, int tag, int row);
// Writes a new value on the setting's button.
void showSettingValue(engine::Node& page, engine::Button& button, const std::string& value);

}  // namespace dungeon

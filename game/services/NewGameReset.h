// Starting again from day 1: the confirmation panel both the title and the dungeon show, and the
// removal of the game's progress from the store.
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/button.h"

namespace NewGameReset {

inline constexpr const char* kPanelName = "laRestart";
inline constexpr int kPanelZ = 9888;

// The confirmation panel; its two buttons report to handler with the scene's own tags.
std::shared_ptr<engine::Layer> createPanel(const engine::Button::Handler& handler, int closeTag,
                                           int confirmTag);
// Removes the progress keys and every katana and gem record, and asks for a difficulty again.
void removeProgress();

}  // namespace NewGameReset

// Music and sound effects, each silent while the player has switched it off.
#pragma once

#include <string>

void playMusic();
void playEffect(const std::string& file);

// Tells the run how to make each of the game's screens.
#pragma once

void registerGameScreens();

// The player's on/off switches for music, sound effects and the floating damage and coin numbers.
#pragma once

// Turning the music off also stops what plays.
void toggleMusic();
void toggleSound();
void toggleDamageText();
void toggleCoinText();

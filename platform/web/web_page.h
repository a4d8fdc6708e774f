// What the game tells the page around its canvas (platform/web/page/): the save to store in
// IndexedDB, a line for the player, the page's size, the title's arrival.
#pragma once

#include <string>

namespace platform::web {

// Hands the save's folder to IndexedDB; the page says when it is stored, or why not.
void storeSave();
// One line on the page, under the game.
void showSaveProblem(const std::string& line);
// The page's inner size in CSS pixels, which the canvas fills.
int pageWidth();
int pageHeight();
// A screen waits for files still on their way: the page shows its loading bar again.
void waitForFiles();
// The title is on screen: the page takes its loading bar away.
void titleShown();

}  // namespace platform::web

/*
 * Passes the game's requests to the JavaScript of the page, one small EM_JS function behind each
 * call.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>

// The page's side of each call is Module.tamahagane, set up by page/loader.js.
EM_JS(void, tg_store_save, (), { Module.tamahagane.storeSave(); });
// The pointer is an address in the module's memory; UTF8ToString copies the text into a JavaScript
// string, so line need only live for the call.
EM_JS(void, tg_show_line, (const char* line), { Module.tamahagane.showLine(UTF8ToString(line)); });
// Measured in CSS pixels, which can be fewer than the screen's own.
EM_JS(int, tg_page_width, (), { return window.innerWidth; });
EM_JS(int, tg_page_height, (), { return window.innerHeight; });
EM_JS(void, tg_wait_for_files, (), { Module.tamahagane.waitForFiles(); });
EM_JS(void, tg_title_shown, (), { Module.tamahagane.titleShown(); });

namespace platform::web {

void storeSave() {
  tg_store_save();
}

void showSaveProblem(const std::string& line) {
  tg_show_line(line.c_str());
}

int pageWidth() {
  return tg_page_width();
}

int pageHeight() {
  return tg_page_height();
}

void waitForFiles() {
  tg_wait_for_files();
}

void titleShown() {
  tg_title_shown();
}

}  // namespace platform::web

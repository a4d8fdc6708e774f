# The browser build's libraries: static WebAssembly builds of Debian's sources that
# scripts/web/build-libraries put in TG_WEB_LIBRARIES, under the names the desktop build finds.
set(TG_WEB_LIBRARIES "" CACHE PATH "Prefix of the libraries built for the browser")
if(NOT EXISTS "${TG_WEB_LIBRARIES}/lib/libSDL2.a")
  message(FATAL_ERROR "TG_WEB_LIBRARIES does not hold the browser's libraries; scripts/build-web builds them")
endif()

function(tg_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARGN PREPEND "${TG_WEB_LIBRARIES}/lib/lib")
  list(TRANSFORM ARGN APPEND ".a")
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES
      "${TG_WEB_LIBRARIES}/include;${TG_WEB_LIBRARIES}/include/SDL2;${TG_WEB_LIBRARIES}/include/freetype2;${TG_WEB_LIBRARIES}/include/harfbuzz"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

# SDL's satellites before SDL itself, FreeType after HarfBuzz: the order static linking needs.
tg_web_library(PkgConfig::SDL2 SDL2_ttf SDL2_image SDL2_mixer webp harfbuzz freetype SDL2)
tg_web_library(PkgConfig::FONTS harfbuzz freetype)
tg_web_library(SQLite::SQLite3 sqlite3)
tg_web_library(box2d::box2d box2d)
tg_web_library(tinyxml2::tinyxml2 tinyxml2)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(RAPIDJSON_INCLUDE_DIRS "${TG_WEB_LIBRARIES}/include")

add_compile_options(-include ${CMAKE_CURRENT_LIST_DIR}/std_compat.h)

# What `cmake --install` puts under the prefix: the program, its files (the generated and the
# committed ones in one folder, the fonts as links to the system's font files), the menu entry,
# the AppStream metainfo, the icons, the copyright, changelog and manual page.
set(TG_APP_ID org.tamahagane.Tamahagane)
set(tg_install ${CMAKE_CURRENT_SOURCE_DIR}/desktop/install)
set(tg_data ${CMAKE_INSTALL_DATADIR}/tamahagane)
# The desktop's own folders stay under share/ when the game's data goes elsewhere (share/games).
set(tg_share ${CMAKE_INSTALL_DATAROOTDIR})
set(tg_doc ${tg_share}/doc/tamahagane)

install(TARGETS tamahagane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TG_GENERATED_ASSETS}/ DESTINATION ${tg_data}
        PATTERN .assetgen-stamp EXCLUDE PATTERN fonts EXCLUDE)
install(DIRECTORY ${TG_SOURCE_ASSETS}/ DESTINATION ${tg_data})
configure_file(${tg_install}/link_fonts.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/link_fonts.cmake @ONLY)
install(SCRIPT ${CMAKE_CURRENT_BINARY_DIR}/link_fonts.cmake)

# Versioned texts, made from their templates with the one version of project().
set(TG_MAINTAINER "The Tamahagane developers <developers@tamahagane.org>"
    CACHE STRING "Who answers for the package, as Debian's control file and changelog name them")
execute_process(COMMAND date -u -R -d "${TG_RELEASE_DATE}" OUTPUT_VARIABLE TG_RELEASE_DAY
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${tg_install}/${TG_APP_ID}.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${TG_APP_ID}.metainfo.xml @ONLY)
configure_file(${tg_install}/tamahagane.6.in ${CMAKE_CURRENT_BINARY_DIR}/tamahagane.6 @ONLY)
configure_file(${tg_install}/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
# Compressed as Debian's policy asks: the most, and without a time stamp, so the bytes stay the same.
find_program(TG_GZIP gzip REQUIRED)
foreach(tg_text tamahagane.6 changelog)
  execute_process(COMMAND ${TG_GZIP} -9nf -k ${CMAKE_CURRENT_BINARY_DIR}/${tg_text} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(FILES ${tg_install}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${tg_doc})
install(FILES ${tg_install}/${TG_APP_ID}.desktop DESTINATION ${tg_share}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TG_APP_ID}.metainfo.xml DESTINATION ${tg_share}/metainfo)
foreach(tg_size 32 48 64 128 256)
  install(FILES ${TG_GENERATED_ASSETS}/img/app/tamahagane-${tg_size}.png
          DESTINATION ${tg_share}/icons/hicolor/${tg_size}x${tg_size}/apps RENAME ${TG_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tamahagane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

include(${tg_install}/package.cmake)

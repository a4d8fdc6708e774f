# What `cmake --install` puts under the prefix: the program, its files (the generated and the
# committed ones in one folder), the menu entry, the AppStream metainfo, the icons, the licences and
# the manual page.
set(TG_APP_ID org.tamahagane.Tamahagane)
set(tg_install ${CMAKE_CURRENT_SOURCE_DIR}/desktop/install)
set(tg_data ${CMAKE_INSTALL_DATADIR}/tamahagane)

install(TARGETS tamahagane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TG_GENERATED_ASSETS}/ DESTINATION ${tg_data} PATTERN .assetgen-stamp EXCLUDE)
install(DIRECTORY ${TG_SOURCE_ASSETS}/ DESTINATION ${tg_data})

# The fonts come from Debian's packages; their licences go beside them.
foreach(tg_font_package fonts-dejavu-extra fonts-ipafont-gothic fonts-lohit-deva)
  install(FILES /usr/share/doc/${tg_font_package}/copyright DESTINATION ${tg_data}/fonts
          RENAME LICENSE.${tg_font_package})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tamahagane)

install(FILES ${tg_install}/${TG_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${tg_install}/${TG_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(tg_size 32 48 64 128 256)
  install(FILES ${TG_GENERATED_ASSETS}/img/app/tamahagane-${tg_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${tg_size}x${tg_size}/apps RENAME ${TG_APP_ID}.png)
endforeach()
install(FILES ${tg_install}/tamahagane.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# `cpack -G DEB` in a build folder makes a Debian package of what `cmake --install` installs, below
# /usr; scripts/make-package configures Debian's layout for games. The fonts are the font
# packages' own files, so the package depends on those packages.
set(CPACK_PACKAGE_NAME tamahagane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TG_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dungeon-defence game of forged katanas")
set(CPACK_PACKAGE_DESCRIPTION "Creeps walk through up to six rooms towards the dungeon core, one wave a day;
the katanas you forged stand in the rooms and trade blows with them. Between
the waves you buy upgrades, forge katanas from the materials of the mine,
level them, socket gems into them and send your best blade up the tower.")
set(CPACK_PACKAGE_FILE_NAME "tamahagane_${PROJECT_VERSION}_${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_STRIP_FILES ON)
# The install script makes links below the final prefix: the package is staged with DESTDIR.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TG_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries the program opens at their first use, which the system's dependency scan cannot see.
set(tg_late_packages libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libx11-6)
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${TG_FONT_PACKAGES};${tg_late_packages}")
include(CPack)

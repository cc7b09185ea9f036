# Installing and packaging: the game as a Linux user meets it. Everything lands under one prefix
# (bin/reelbound, share/reelbound/data, the desktop entry and its icon), and the program finds
# its data from where it is (engine/platform/data_folder.h), so any prefix works.
set(REELBOUND_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/reelbound/data)

install(TARGETS reelbound RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# All of data/: the game, check-content and the tools read every folder of it, and the art's
# credits travel with the art.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${REELBOUND_DATA_DESTINATION})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/reelbound.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon is the game's own art: the spin button's symbol on the game's active-button colours.
file(READ ${CMAKE_SOURCE_DIR}/data/art/icons/button_spin.svg REELBOUND_ICON_SOURCE)
string(REGEX MATCH " d=\"([^\"]+)\"" REELBOUND_ICON_MATCH "${REELBOUND_ICON_SOURCE}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "data/art/icons/button_spin.svg holds no path for the application icon")
endif()
set(ICON_PATH "${CMAKE_MATCH_1}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/app_icon.svg.in ${CMAKE_BINARY_DIR}/reelbound.svg @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/art/icons/button_spin.svg)
install(FILES ${CMAKE_BINARY_DIR}/reelbound.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# cpack -G DEB. The dependencies are the run-time libraries the program links (objdump -p
# build/release/reelbound | grep NEEDED; dpkg -S names the package of each) and the fonts it opens,
# never the -dev packages. Dear ImGui links statically but brings its stb images library along.
set(CPACK_PACKAGE_NAME reelbound)
set(CPACK_PACKAGE_VENDOR "Reelbound developers")
set(CPACK_PACKAGE_CONTACT "Reelbound developers <reelbound@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Slot-machine battle game")
set(CPACK_PACKAGE_DESCRIPTION "Spin the reels to lead a team of heroes through waves of enemies.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY reelbound)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS_LIST
  libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libcurl4 libsqlite3-0
  libspdlog1.10 libfmt9 libzip4 libpugixml1v5 libstb0 "libstdc++6" libgcc-s1 libc6 fonts-dejavu-core)
if(REELBOUND_SANITIZE)
  # Only the test build is sanitized; its package carries the sanitizers' run-time libraries.
  list(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS_LIST libasan8 libubsan1)
endif()
list(JOIN CPACK_DEBIAN_PACKAGE_DEPENDS_LIST ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)

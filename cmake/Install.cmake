# `make install PREFIX=...`: the program, its content and what a desktop needs to list and launch
# it (the launcher entry, the software-centre description, icons, the manual page).
include(GNUInstallDirs)

# A build finds its content beside the program, like an installed game finds it under its prefix.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/content)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content SYMBOLIC)
endif()

set(ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${ICON_DIR}/hicolor/256x256/apps/gritmarch.png
  COMMAND artgen --icons ${ICON_DIR}
  DEPENDS artgen
  COMMENT "Drawing the desktop icons")
add_custom_target(icons ALL DEPENDS ${ICON_DIR}/hicolor/256x256/apps/gritmarch.png)

install(TARGETS gritmarch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gritmarch/content)
install(FILES packaging/org.gritmarch.gritmarch.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/org.gritmarch.gritmarch.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES packaging/gritmarch.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gritmarch)

# Packs the programs (install component "programs"), nothing else that is
# installed: the Debian package holds the window, the command line, the desktop
# entry and the icon; the cross build for Windows zips the command line.
set(CPACK_PACKAGE_NAME datumwerk)
set(CPACK_PACKAGE_VENDOR Datumwerk)
set(CPACK_PACKAGE_CONTACT "Datumwerk maintainers <maintainers@users.noreply.c-seed-d16dd3aa.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "working days and public holidays of 43 regions")
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};programs;/")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The year calendar page reads its fonts from their files.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Datumwerk counts the working days of a span of dates in 43 regions - the 16
German federal states, Austria, 25 Swiss cantons and Liechtenstein - once
weekends and each region's public holidays are taken out, and lists the
holidays of one region in the span, for every date from year 1 to 9999.
.
It comes as a Qt 6 window and as the command-line tool datumwerk-cli, which
writes text, CSV or JSON.")

if(UNIX AND NOT APPLE)
  # Debian wants both in every package; the changelog compressed without a time stamp.
  include(GNUInstallDirs)
  configure_file(packaging/changelog.in changelog @ONLY)
  execute_process(COMMAND gzip -9n INPUT_FILE ${CMAKE_BINARY_DIR}/changelog
                  OUTPUT_FILE ${CMAKE_BINARY_DIR}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
  install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/datumwerk COMPONENT programs)
endif()

include(CPack)

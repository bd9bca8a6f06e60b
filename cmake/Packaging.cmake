# One Debian package per install component, all from one `cpack -G DEB` and all
# of the project's version; the cross build for Windows zips the command line.
# A new package is one datumwerk_debian_package() call and the install rules of
# its component.
set(CPACK_PACKAGE_NAME datumwerk)
set(CPACK_PACKAGE_VENDOR Datumwerk)
set(CPACK_PACKAGE_CONTACT "Datumwerk maintainers <maintainers@users.noreply.c-seed-d16dd3aa.example>")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};cli;/")
endif()

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A component's DEPENDS become "package (= version)".
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENTS_ALL "")

set(datumwerk_debian_about
    "Datumwerk counts the working days of a span of dates in 43 regions - the 16
German federal states, Austria, 25 Swiss cantons and Liechtenstein - once
weekends and each region's public holidays are taken out, lists the holidays of
one region as text, CSV, JSON or iCalendar, gives deadlines N working days on,
and prints a region's year calendar on one page (PDF, SVG or PNG). Work weeks
other than Monday to Friday and own days off (company holidays) count too, for
every date from year 1 to 9999.")

# Packs install component COMPONENT as the Debian package PACKAGE in SECTION,
# described by SUMMARY (the synopsis line) and a paragraph after the common one;
# further arguments name the components it needs at the same version.
macro(datumwerk_debian_package component package section summary paragraph)
  string(TOUPPER ${component} upper)
  list(APPEND CPACK_COMPONENTS_ALL ${component})
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION ${section})
  set(CPACK_DEBIAN_${upper}_DESCRIPTION "${summary}\n${datumwerk_debian_about}\n.\n${paragraph}")
  set(CPACK_COMPONENT_${upper}_DEPENDS ${ARGN})
  if(UNIX AND NOT APPLE)
    # Debian wants both in every package; the changelog compressed without a time stamp.
    install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  endif()
endmacro()

if(UNIX AND NOT APPLE)
  include(GNUInstallDirs)
  configure_file(packaging/changelog.in changelog @ONLY)
  execute_process(COMMAND gzip -9n INPUT_FILE ${CMAKE_BINARY_DIR}/changelog
                  OUTPUT_FILE ${CMAKE_BINARY_DIR}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
endif()

# CMake's --strip, which cpack uses, strips programs only, and keeps the
# compiler's notes; these go the way Debian strips what it packs.
function(datumwerk_strip_like_debian component)
  foreach(file IN LISTS ARGN)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug --remove-section=.comment --remove-section=.note
    --enable-deterministic-archives \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\" COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT ${component})
  endforeach()
endfunction()

datumwerk_debian_package(cli datumwerk-cli utils "working days, holidays and deadlines on the command line"
  "This package holds the command-line tool datumwerk-cli for scripts and
servers: text, CSV, JSON and iCalendar output, batch CSV files, a manual page
and bash completion. It needs no Qt and no X11; its year calendar pages are
drawn by datumwerk-kalender.")
if(TARGET year_page_module)
  set(CPACK_DEBIAN_CLI_PACKAGE_SUGGESTS datumwerk-kalender)
  datumwerk_debian_package(kalender datumwerk-kalender utils "year calendar pages for datumwerk-cli"
    "This package holds the drawing of the year calendar page that
datumwerk-cli --kalender writes as PDF, SVG or PNG: a module that the
command line loads for that option alone, so that cairo and the X11
libraries it brings stay out of every other run."
    cli)
  # The year calendar page reads its fonts from their files.
  set(CPACK_DEBIAN_KALENDER_PACKAGE_DEPENDS fonts-dejavu-core)
elseif(DATUMWERK_BUILD_YEAR_PAGE)
  set(CPACK_DEBIAN_CLI_PACKAGE_DEPENDS fonts-dejavu-core)
endif()
if(DATUMWERK_BUILD_WINDOW)
  datumwerk_debian_package(window datumwerk utils "working days, holidays and deadlines in a window"
    "This package holds the Qt 6 window: the working days of all regions at a
glance, the holidays of the selected one, deadlines, copying and saving as CSV
or iCalendar."
    cli)
endif()
if(TARGET datumwerk-server)
  datumwerk_debian_package(server datumwerk-server net "working days, holidays and deadlines over HTTP"
    "This package holds datumwerk-server, the answers of datumwerk-cli as a
small HTTP service for an intranet: counts, deadlines, holiday listings,
calendar feeds to subscribe to, a number for a spreadsheet's WEBSERVICE()
and the browser page. It listens on 127.0.0.1:8080 by default. Its systemd
unit is installed disabled: systemctl enable --now datumwerk-server.")
  # The year calendar page reads its fonts from their files.
  set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS fonts-dejavu-core)
endif()
datumwerk_debian_package(library libdatumwerk-dev libdevel "working days and holidays of 43 regions - C++20 library"
  "This package holds the static libraries datumwerk_calendar,
datumwerk_reports, datumwerk_input and datumwerk_formats, built
position-independent, their headers, a CMake package (find_package(Datumwerk))
and a pkg-config file (datumwerk). They need a C++20 compiler.")
if(TARGET python_module)
  # The module's file name holds the Python it was built for, the only one that loads it.
  get_directory_property(python_major DIRECTORY python DEFINITION Python3_VERSION_MAJOR)
  get_directory_property(python_minor DIRECTORY python DEFINITION Python3_VERSION_MINOR)
  math(EXPR python_next "${python_minor} + 1")
  datumwerk_debian_package(python python3-datumwerk python "working days and holidays of 43 regions - Python 3 module"
    "This package holds the Python 3 module datumwerk: working days and
deadlines of whole numpy arrays and pandas columns at once, in C++ without
holding the GIL, and the holidays of a region as a list or a pandas DataFrame.")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${python_major}.${python_minor}~), python3 (<< ${python_major}.${python_next}), python3-numpy")
  # Only feiertage_df needs pandas.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS python3-pandas)
endif()
if(TARGET sqlite_extension)
  datumwerk_debian_package(sqlite libsqlite3-mod-datumwerk libs "working days and holidays of 43 regions - SQLite extension"
    "This package holds the SQLite extension datumwerk_sqlite with the SQL
functions arbeitstage, frist and feiertag, deterministic for indexes and
generated columns. SQLite loads it from
/usr/${DATUMWERK_SQLITE_DIR}/datumwerk_sqlite.so.")
  # Loaded into a process that has SQLite already; its functions are innocuous
  # since SQLite 3.31.
  set(CPACK_DEBIAN_SQLITE_PACKAGE_DEPENDS "libsqlite3-0 (>= 3.31.0)")
  set(CPACK_DEBIAN_SQLITE_PACKAGE_SUGGESTS sqlite3)
endif()

if(TARGET datumwerk-web)
  datumwerk_debian_package(web datumwerk-web web "working days, holidays and deadlines as a web page"
    "This package holds the web page in /usr/share/datumwerk/web: datumwerk.html,
one file that opens in any browser without a server, and site/ for a web
server (the server must send datumwerk.wasm as application/wasm). The page
computes in the browser with WebAssembly; nothing entered leaves the PC.")
  set(CPACK_DEBIAN_WEB_PACKAGE_ARCHITECTURE all)
endif()

if(UNIX AND NOT APPLE AND CMAKE_STRIP)
  datumwerk_strip_like_debian(cli ${CMAKE_INSTALL_BINDIR}/datumwerk-cli)
  if(TARGET year_page_module)
    datumwerk_strip_like_debian(kalender ${DATUMWERK_YEAR_PAGE_DIR}/$<TARGET_FILE_NAME:year_page_module>)
  endif()
  if(TARGET datumwerk-server)
    datumwerk_strip_like_debian(server ${CMAKE_INSTALL_BINDIR}/datumwerk-server)
  endif()
  if(TARGET python_module)
    datumwerk_strip_like_debian(python ${DATUMWERK_PYTHON_DIR}/$<TARGET_FILE_NAME:python_module>)
  endif()
  if(TARGET sqlite_extension)
    datumwerk_strip_like_debian(sqlite ${DATUMWERK_SQLITE_DIR}/$<TARGET_FILE_NAME:sqlite_extension>)
  endif()
  if(DATUMWERK_BUILD_WINDOW)
    datumwerk_strip_like_debian(window ${CMAKE_INSTALL_BINDIR}/datumwerk)
  endif()
  foreach(library IN LISTS datumwerk_libraries)
    datumwerk_strip_like_debian(library ${CMAKE_INSTALL_LIBDIR}/libdatumwerk_${library}.a)
  endforeach()
endif()

include(CPack)

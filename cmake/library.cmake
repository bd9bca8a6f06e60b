# calendar, reports, input and formats for other programs: `cmake --install` puts the
# headers in include/datumwerk, the static libraries, a CMake package
# (find_package(Datumwerk) gives Datumwerk::calendar, ::reports, ::input, ::formats)
# and a pkg-config file, all in the component "library".
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(datumwerk_libraries calendar reports input formats)
foreach(library IN LISTS datumwerk_libraries)
  # Installed next to other libraries, a bare "libcalendar.a" would say nothing.
  set_target_properties(${library} PROPERTIES OUTPUT_NAME datumwerk_${library} EXPORT_NAME ${library})
endforeach()

install(TARGETS ${datumwerk_libraries}
        EXPORT DatumwerkTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The headers include each other by their bare names, found next to each other.
install(FILES calendar/calendar.h ${CMAKE_CURRENT_BINARY_DIR}/calendar/version.h reports/reports.h input/input.h
              formats/formats.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/datumwerk COMPONENT library)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Datumwerk)
install(EXPORT DatumwerkTargets NAMESPACE Datumwerk:: DESTINATION ${package_dir} COMPONENT library)
configure_package_config_file(cmake/DatumwerkConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/DatumwerkConfig.cmake
                              INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/DatumwerkConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/DatumwerkConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/DatumwerkConfigVersion.cmake
        DESTINATION ${package_dir} COMPONENT library)

# The prefix is found from the file's own place, so the tree can be moved.
file(RELATIVE_PATH datumwerk_pc_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" datumwerk_pc_prefix "${datumwerk_pc_prefix}")
configure_file(cmake/datumwerk.pc.in ${CMAKE_CURRENT_BINARY_DIR}/datumwerk.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/datumwerk.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT library)

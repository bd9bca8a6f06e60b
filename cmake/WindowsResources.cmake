# Gives a Windows program the icon "MAINICON", a version resource and the
# manifest that asks for version 6 of the common controls. The window and the
# command line share them, so a build without Qt checks them too.
function(datumwerk_windows_resources target description)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(DATUMWERK_ARCHITECTURE x86)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(ARM64|arm64|aarch64)$")
    set(DATUMWERK_ARCHITECTURE arm64)
  else()
    set(DATUMWERK_ARCHITECTURE amd64)
  endif()
  set(DATUMWERK_TARGET ${target})
  set(DATUMWERK_DESCRIPTION "${description}")
  set(DATUMWERK_ICON ${PROJECT_SOURCE_DIR}/ui/datumwerk.ico)
  set(DATUMWERK_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/ui/datumwerk.manifest.in ${DATUMWERK_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/ui/datumwerk.rc.in ${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  if(MSVC)
    target_link_options(${target} PRIVATE /MANIFEST:NO)  # the resource is the manifest
  endif()
endfunction()

# Debian's hardening flags (fortify, stack protector, relro, bindnow), as
# dpkg-buildflags gives them, for every target: the packages hold what the
# tests ran. Only those flags are taken; optimisation, debug information and
# warnings stay the build's own.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
# Off by default in sanitizer builds: the fortified functions would bypass their checks.
if(DPKG_BUILDFLAGS AND UNIX AND NOT CMAKE_CROSSCOMPILING AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(hardening_default ON)
else()
  set(hardening_default OFF)
endif()
option(DATUMWERK_HARDENING "Build with Debian's hardening flags from dpkg-buildflags" ${hardening_default})

if(DATUMWERK_HARDENING)
  set(hardening_flags "")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(APPEND hardening_flags ${flags})
  endforeach()
  list(FILTER hardening_flags INCLUDE REGEX "^(-D_FORTIFY_SOURCE=|-fstack-protector|-fstack-clash-protection$|-fcf-protection|-Wl,-z,)")
  foreach(flag IN LISTS hardening_flags)
    if(flag MATCHES "^-Wl,")
      add_link_options(${flag})
    elseif(flag MATCHES "^-D_FORTIFY_SOURCE=")
      # glibc warns that fortifying needs optimisation, and there is none in a Debug build.
      add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
    else()
      add_compile_options(${flag})
    endif()
  endforeach()
  message(STATUS "Hardening flags from dpkg-buildflags: ${hardening_flags}")
endif()

# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads, which
# std::thread and std::mutex need); the programs run here under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Debian's CLI11 and nlohmann-json are header-only and so fit Windows too, but
# their packages point at /usr/include, where the host's C library would shadow
# MinGW's. A small tree in the build directory offers those two alone.
set(_header_only ${CMAKE_BINARY_DIR}/header-only/usr)
foreach(_package CLI11:CLI nlohmann_json:nlohmann)
  string(REPLACE ":" ";" _package ${_package})
  list(GET _package 0 _name)
  list(GET _package 1 _headers)
  if(EXISTS /usr/share/cmake/${_name} AND NOT EXISTS ${_header_only}/include/${_headers})
    file(COPY /usr/share/cmake/${_name} DESTINATION ${_header_only}/share/cmake)
    file(MAKE_DIRECTORY ${_header_only}/include)
    file(CREATE_LINK /usr/include/${_headers} ${_header_only}/include/${_headers} SYMBOLIC)
  endif()
endforeach()

# Libraries and packages of the target only; programs (windres, make) of the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CMAKE_BINARY_DIR}/header-only)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained programs: no MinGW runtime DLLs to ship or to find under Wine.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(DATUMWERK_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(DATUMWERK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DATUMWERK_WINE})
endif()

# Installs the library into a fresh prefix, then builds the library manual's example
# against it twice, through find_package and through pkg-config, the way the
# library itself was built, and runs it. Run by ctest with -D BUILD_DIR,
# SOURCE_DIR, WORK_DIR, CONFIG, GENERATOR, CXX, CXX_FLAGS, LINKER_FLAGS, VERSION.
function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}\nexit ${code}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(check_example program)
  file(REMOVE ${WORK_DIR}/bayern-2025.ics)
  set(ENV{SOURCE_DATE_EPOCH} 0)
  run(${program})
  file(READ ${SOURCE_DIR}/tests/library_example.out expected)
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "${program} printed\n${out}\ninstead of\n${expected}")
  endif()
  # Compared as hex: file(READ) as text drops the CRs.
  file(READ ${WORK_DIR}/bayern-2025.ics calendar LIMIT 17 HEX)
  if(NOT calendar STREQUAL "424547494e3a5643414c454e4441520d0a")  # BEGIN:VCALENDAR CR LF
    message(FATAL_ERROR "${program} wrote no calendar: ${calendar}")
  endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component library --config ${CONFIG})

# The library and nothing else: no program, no internal header (on Linux, the
# Debian package's two documents besides).
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
list(FILTER installed EXCLUDE REGEX "^lib[^/]*/(libdatumwerk_(calendar|reports|input|formats)\\.a|datumwerk_(calendar|reports|input|formats)\\.lib|cmake/Datumwerk/Datumwerk[A-Za-z-]*\\.cmake|pkgconfig/datumwerk\\.pc)$")
list(FILTER installed EXCLUDE REGEX "^share/doc/libdatumwerk-dev/(copyright|changelog\\.gz)$")
list(SORT installed)
if(NOT installed STREQUAL "include/datumwerk/calendar.h;include/datumwerk/formats.h;include/datumwerk/input.h;include/datumwerk/reports.h;include/datumwerk/version.h")
  message(FATAL_ERROR "unexpected files installed: ${installed}")
endif()

separate_arguments(cxx_flags NATIVE_COMMAND "${CXX_FLAGS}")
separate_arguments(linker_flags NATIVE_COMMAND "${LINKER_FLAGS}")

# The version macros say the project's version; below C++20 the first error is
# the headers' own line (GCC and Clang flags only).
if(NOT CXX MATCHES "cl(\\.exe)?$")
  string(REPLACE "." ";" parts ${VERSION})
  list(GET parts 0 major)
  list(GET parts 1 minor)
  list(GET parts 2 patch)
  file(WRITE ${WORK_DIR}/version_check.cpp "#include <datumwerk/formats.h>
#include <string_view>
static_assert(DATUMWERK_VERSION_MAJOR == ${major} && DATUMWERK_VERSION_MINOR == ${minor} &&
              DATUMWERK_VERSION_PATCH == ${patch} && std::string_view(DATUMWERK_VERSION) == \"${VERSION}\");
")
  run(${CXX} ${cxx_flags} -std=c++20 -fsyntax-only -I${prefix}/include ${WORK_DIR}/version_check.cpp)
  execute_process(COMMAND ${CXX} -std=c++17 -fsyntax-only -I${prefix}/include ${WORK_DIR}/version_check.cpp
                  RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
  string(REGEX MATCH "error: [^\n]*" first_error "${err}")
  if(code EQUAL 0 OR NOT first_error MATCHES "Datumwerk needs C\\+\\+20")
    message(FATAL_ERROR "compiled as C++17, the first error is not the headers' own:\n${err}")
  endif()
endif()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/library -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=${CONFIG} -DCMAKE_CXX_COMPILER=${CXX}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build --config ${CONFIG})
find_program(example feiertage PATHS ${WORK_DIR}/build ${WORK_DIR}/build/${CONFIG} NO_DEFAULT_PATH REQUIRED)
check_example(${example})

find_program(pkg_config NAMES pkgconf pkg-config)
if(pkg_config)
  file(GLOB pc_dirs ${prefix}/lib*/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "${pc_dirs}")
  run(${pkg_config} --modversion datumwerk)
  string(STRIP "${out}" version)
  if(NOT version STREQUAL "${VERSION}")
    message(FATAL_ERROR "pkg-config gives version ${version}, the project is ${VERSION}")
  endif()
  run(${pkg_config} --cflags --libs datumwerk)
  separate_arguments(pc_flags NATIVE_COMMAND "${out}")
  run(${CXX} ${cxx_flags} -std=c++20 ${SOURCE_DIR}/examples/library/main.cpp ${pc_flags} ${linker_flags}
      -o ${WORK_DIR}/feiertage-pkg-config)
  check_example(${WORK_DIR}/feiertage-pkg-config)
  # Into a shared object, as the Python module and the SQLite extension link them.
  run(${CXX} ${cxx_flags} -std=c++20 -shared -fPIC ${SOURCE_DIR}/tests/library_plugin.cpp ${pc_flags}
      -o ${WORK_DIR}/libdatumwerk-plugin.so)
endif()

# The library's manual shows the example as it is.
file(READ ${SOURCE_DIR}/docs/library.md readme)
file(READ ${SOURCE_DIR}/examples/library/main.cpp example)
string(FIND "${readme}" "```cpp\n${example}```" at)
if(at EQUAL -1)
  message(FATAL_ERROR "docs/library.md does not show examples/library/main.cpp as it is")
endif()

# The libraries the web build (Emscripten) takes from Debian. Emscripten's sysroot holds none of them, and
# /usr/include as a whole cannot be used there (its C library headers clash with Emscripten's), so:
# - the header-only libraries get a folder of links to their own header folders;
# - pugixml and giflib are compiled from Debian's source packages, unpacked by scripts/web-sources;
# - GoogleTest is compiled from Debian's googletest sources in /usr/src/googletest;
# - stb's implementations are compiled by src/third_party/stb (Debian's libstb is built for the host).

if(ORBUL_WEB_LTO)
  add_compile_options(-flto)
  add_link_options(-flto)
endif()

set(ORBUL_WEB_HEADERS "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${ORBUL_WEB_HEADERS}")
foreach(entry nlohmann CLI rapidjson stb)
  if(NOT EXISTS "/usr/include/${entry}")
    message(FATAL_ERROR "/usr/include/${entry} not found: run scripts/setup")
  endif()
  if(NOT EXISTS "${ORBUL_WEB_HEADERS}/${entry}")
    file(CREATE_LINK "/usr/include/${entry}" "${ORBUL_WEB_HEADERS}/${entry}" SYMBOLIC)
  endif()
endforeach()

add_library(orbul_web_headers INTERFACE)
target_include_directories(orbul_web_headers SYSTEM INTERFACE "${ORBUL_WEB_HEADERS}" "${ORBUL_WEB_HEADERS}/stb")
add_library(nlohmann_json::nlohmann_json ALIAS orbul_web_headers)
add_library(CLI11::CLI11 ALIAS orbul_web_headers)
add_library(orbul_rapidjson ALIAS orbul_web_headers)

set(ORBUL_PUGIXML_SOURCE_DIR "${PROJECT_SOURCE_DIR}/.cache/debian-sources/pugixml"
    CACHE PATH "Debian's pugixml source package, unpacked (scripts/web-sources)")
if(NOT EXISTS "${ORBUL_PUGIXML_SOURCE_DIR}/src/pugixml.cpp")
  message(FATAL_ERROR "pugixml's sources are not in ${ORBUL_PUGIXML_SOURCE_DIR}: run scripts/web-sources")
endif()
add_library(orbul_pugixml STATIC "${ORBUL_PUGIXML_SOURCE_DIR}/src/pugixml.cpp")
target_include_directories(orbul_pugixml SYSTEM PUBLIC "${ORBUL_PUGIXML_SOURCE_DIR}/src")
add_library(pugixml::pugixml ALIAS orbul_pugixml)

# giflib: the encoder and decoder and what they share (its file-opening calls are never used here).
set(ORBUL_GIFLIB_SOURCE_DIR "${PROJECT_SOURCE_DIR}/.cache/debian-sources/giflib"
    CACHE PATH "Debian's giflib source package, unpacked (scripts/web-sources)")
if(NOT EXISTS "${ORBUL_GIFLIB_SOURCE_DIR}/egif_lib.c")
  message(FATAL_ERROR "giflib's sources are not in ${ORBUL_GIFLIB_SOURCE_DIR}: run scripts/web-sources")
endif()
add_library(orbul_giflib STATIC
  "${ORBUL_GIFLIB_SOURCE_DIR}/egif_lib.c" "${ORBUL_GIFLIB_SOURCE_DIR}/dgif_lib.c"
  "${ORBUL_GIFLIB_SOURCE_DIR}/gifalloc.c" "${ORBUL_GIFLIB_SOURCE_DIR}/gif_err.c"
  "${ORBUL_GIFLIB_SOURCE_DIR}/gif_hash.c" "${ORBUL_GIFLIB_SOURCE_DIR}/openbsd-reallocarray.c")
target_include_directories(orbul_giflib SYSTEM PUBLIC "${ORBUL_GIFLIB_SOURCE_DIR}")
target_compile_options(orbul_giflib PRIVATE -w)
add_library(GIF::GIF ALIAS orbul_giflib)

if(ORBUL_BUILD_TESTS)
  set(ORBUL_GOOGLETEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest's sources (Debian googletest)")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  # Its own targets come with the GTest:: names the tests link.
  add_subdirectory("${ORBUL_GOOGLETEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  # It catches what a test throws, in the exceptions' form of the tests (below).
  foreach(library gtest gtest_main gmock gmock_main)
    target_compile_options(${library} PRIVATE -fwasm-exceptions)
  endforeach()
endif()

# Emscripten's linker runs JavaScript tools that need Debian's node modules (acorn); the launcher hands them
# the path, so a plain `cmake --build build/web` links too.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env NODE_PATH=/usr/share/nodejs)

# Every program of the web build: memory grows as needed; the tools and tests run under node, see the real
# file system (NODERAWFS) and hand their exit status to the shell. They link at -O1: their code is compiled
# optimised already, and the whole-program pass of -Os costs seconds per program for nothing they need.
add_link_options(-sALLOW_MEMORY_GROWTH=1)
# The engine reports errors as exceptions (a missing reference, a bad setting) and catches them per call-in;
# Emscripten ignores exceptions unless told. WebAssembly's own exceptions (Safari 15.2, Chrome 95, Firefox 100;
# index.html checks for them): a call that may throw is a plain call, where the JavaScript-based form goes out
# through JavaScript and back (a fifth of the first frame's time, and 20 KB of the page's program gzipped).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Frame tasks hand over to the task awaiting them through the scheduler (a trampoline), so the build needs no
# WebAssembly tail calls (Safari 18.2).
function(orbul_node_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
                                        -sTOTAL_STACK=8MB -O1)
endfunction()

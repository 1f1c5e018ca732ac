# The font the game draws its labels with: orbul-fontbake bakes printable ASCII plus every other character
# of the game's texts (assets/texts.json) and authored settings (assets/game.json: skin and coin-pack names)
# into a signed-distance-field atlas at build time, and the static
# library orbul_font builds it in. A program registers it with engine::RegisterPackedFont
# (engine/text/FontResource.hpp). Nothing generated here is committed.

find_file(ORBUL_FONT_FILE wqy-microhei.ttc
          PATHS /usr/share/fonts/truetype/wqy /usr/share/fonts
          PATH_SUFFIXES truetype/wqy wqy
          NO_CMAKE_FIND_ROOT_PATH
          DOC "The TrueType collection the game's font is baked from (Debian package fonts-wqy-microhei)")
if(NOT ORBUL_FONT_FILE)
  message(FATAL_ERROR "wqy-microhei.ttc not found: install the Debian package fonts-wqy-microhei "
                      "or set ORBUL_FONT_FILE to the font's path")
endif()
set(ORBUL_FONT_FACE 0 CACHE STRING "The face of ORBUL_FONT_FILE to bake (0: WenQuanYi Micro Hei)")
# Atlas pixels per em and the distance field's reach; the web build bakes smaller glyphs to keep the page light.
set(ORBUL_FONT_SIZE 64 CACHE STRING "Atlas pixels per em of the baked font")
set(ORBUL_FONT_PADDING 8 CACHE STRING "Atlas pixels of distance field around each baked glyph")
# Stored distances rounded to multiples of this (1, 2, 4, 8 or 16): the web build takes 4, a sixteenth of an
# atlas pixel at most off, which no picture shows, and a third fewer bytes to fetch.
set(ORBUL_FONT_STEP 1 CACHE STRING "Stored distances of the baked font rounded to multiples of this")

# Every text the game may show lives in these files; a changed one re-bakes the atlas.
set(ORBUL_FONT_TEXTS "${CMAKE_CURRENT_SOURCE_DIR}/texts.json" "${CMAKE_CURRENT_SOURCE_DIR}/game.json")

set(ORBUL_FONT_OUT "${CMAKE_CURRENT_BINARY_DIR}/font.sdf")
add_custom_command(
  OUTPUT "${ORBUL_FONT_OUT}"
  COMMAND orbul-fontbake --font "${ORBUL_FONT_FILE}" --face ${ORBUL_FONT_FACE} --size ${ORBUL_FONT_SIZE}
          --padding ${ORBUL_FONT_PADDING} --step ${ORBUL_FONT_STEP} --out "${ORBUL_FONT_OUT}"
          --texts ${ORBUL_FONT_TEXTS}
  DEPENDS orbul-fontbake ${ORBUL_FONT_TEXTS}
  COMMENT "Baking the font atlas"
  VERBATIM)

configure_file("${CMAKE_CURRENT_SOURCE_DIR}/PackedFont.cpp.in" "${CMAKE_CURRENT_BINARY_DIR}/PackedFont.cpp" @ONLY)
# Compiled on its own, not in a batch: a batch's object would not see the baked file change.
set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/PackedFont.cpp" PROPERTIES OBJECT_DEPENDS "${ORBUL_FONT_OUT}"
                                                                                  SKIP_UNITY_BUILD_INCLUSION ON)

add_library(orbul_font STATIC "${CMAKE_CURRENT_BINARY_DIR}/PackedFont.cpp" "${ORBUL_FONT_OUT}")
target_link_libraries(orbul_font PUBLIC orbul_engine)
orbul_machine_code(orbul_font)

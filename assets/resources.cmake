# The six pattern lists, generated at build time by orbul-patterns and built into the static library
# orbul_resources (orbul_resources_game holds only the form the game reads). A program registers them with Marrowen::RegisterPackedPatternLists (PackedPatternLists.hpp).
# Nothing generated here is committed.

set(ORBUL_PATTERN_DIR "${CMAKE_CURRENT_BINARY_DIR}/patterns")
set(ORBUL_PATTERN_FORMATS json xml binary)

set(pattern_files "")
foreach(size 2 3)
  set(outputs "")
  foreach(format IN LISTS ORBUL_PATTERN_FORMATS)
    list(APPEND outputs "${ORBUL_PATTERN_DIR}/${size}x${size}${format}")
  endforeach()
  # One run per size writes its three forms (in a sanitizer build the tool runs with the sanitizers on).
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${ORBUL_PATTERN_DIR}"
    COMMAND orbul-patterns generate --size ${size} --format ${ORBUL_PATTERN_FORMATS}
            --out "${ORBUL_PATTERN_DIR}" --quiet
    DEPENDS orbul-patterns
    COMMENT "Generating the ${size}x${size} pattern lists"
    VERBATIM)
  list(APPEND pattern_files ${outputs})
endforeach()

# The web page carries its JSON lists packed (game/data/PackedJsonList.hpp: 37 KB less to fetch gzipped). The
# JSON collection helper reads a list straight from its packing (NAME.packed among the resources); the text
# (NAME) is written back only if something loads it as text.
if(EMSCRIPTEN)
  set(pack_default ON)
else()
  set(pack_default OFF)
endif()
option(ORBUL_PACK_JSON_PATTERNS "Build the JSON pattern lists in packed and unpack them when first loaded" ${pack_default})
if(ORBUL_PACK_JSON_PATTERNS)
  foreach(size 2 3)
    add_custom_command(
      OUTPUT "${ORBUL_PATTERN_DIR}/${size}x${size}json.packed"
      COMMAND orbul-patterns pack --in "${ORBUL_PATTERN_DIR}/${size}x${size}json"
              --out "${ORBUL_PATTERN_DIR}/${size}x${size}json.packed"
      DEPENDS orbul-patterns "${ORBUL_PATTERN_DIR}/${size}x${size}json"
      COMMENT "Packing the ${size}x${size} JSON pattern list"
      VERBATIM)
  endforeach()
endif()

# The lists are pulled into the object file by the assembler (.incbin): no conversion step, fast to build.
# orbul_pattern_resources(TARGET FORM...) makes a library holding the lists of the given forms.
function(orbul_pattern_resources target)
  set(packed_suffix ".packed")  # packed_json_list::kResourceSuffix
  set(ORBUL_PACKED_LISTS "")
  set(ORBUL_PACKED_REGISTRATIONS "")
  set(ORBUL_PACKED_INCLUDES "")
  set(depends "")
  foreach(format IN LISTS ARGN)
    foreach(size 2 3)
      set(name "${size}x${size}${format}")
      set(file "${ORBUL_PATTERN_DIR}/${name}")
      set(view "ORBUL_PACKED_VIEW(orbul_packed_${name})")
      if(ORBUL_PACK_JSON_PATTERNS AND format STREQUAL "json")
        set(file "${file}.packed")
        set(view "[] { return packed_json_list::Unpack(${view}); }")
        set(add "AddMade")
        set(ORBUL_PACKED_INCLUDES "#include \"game/data/PackedJsonList.hpp\"\n")
      else()
        set(add "AddStatic")
      endif()
      string(APPEND ORBUL_PACKED_LISTS "ORBUL_PACKED_BYTES(orbul_packed_${name}, \"${file}\")\n")
      string(APPEND ORBUL_PACKED_REGISTRATIONS "  resources.${add}(\"${name}\", ${view});\n")
      if(add STREQUAL "AddMade")
        # The packing itself, which the JSON collection helper reads instead of the text.
        string(APPEND ORBUL_PACKED_REGISTRATIONS
               "  resources.AddStatic(\"${name}${packed_suffix}\", ORBUL_PACKED_VIEW(orbul_packed_${name}));\n")
      endif()
      list(APPEND depends "${file}")
    endforeach()
  endforeach()
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp")
  configure_file("${CMAKE_CURRENT_SOURCE_DIR}/PackedPatternLists.cpp.in" "${source}" @ONLY)
  # Compiled on its own, not in a batch: a batch's object would not see the lists change.
  set_source_files_properties("${source}" PROPERTIES OBJECT_DEPENDS "${depends}" SKIP_UNITY_BUILD_INCLUSION ON)
  add_library(${target} STATIC "${source}" ${depends})
  target_link_libraries(${target} PUBLIC orbul_engine)
  orbul_machine_code(${target})
  if(ORBUL_PACKED_INCLUDES)
    target_link_libraries(${target} PUBLIC orbul_game_data)
  endif()
endfunction()

# Every form: the tests and tools read them all.
orbul_pattern_resources(orbul_resources ${ORBUL_PATTERN_FORMATS})

# The form the game's settings read (patternForm of game.json, json when absent): what the game's page carries.
file(READ "${CMAKE_CURRENT_SOURCE_DIR}/game.json" settings)
string(JSON ORBUL_GAME_PATTERN_FORM ERROR_VARIABLE no_form GET "${settings}" patternForm)
if(no_form)
  set(ORBUL_GAME_PATTERN_FORM json)
endif()
orbul_pattern_resources(orbul_resources_game ${ORBUL_GAME_PATTERN_FORM})

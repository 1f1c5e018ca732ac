# The six pattern lists, generated at build time by orbul-patterns and built into the static library
# orbul_resources. A program registers them with Marrowen::RegisterPackedPatternLists (PackedPatternLists.hpp).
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

# The lists are pulled into the object file by the assembler (.incbin): no conversion step, fast to build.
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/PackedPatternLists.cpp.in"
               "${CMAKE_CURRENT_BINARY_DIR}/PackedPatternLists.cpp" @ONLY)
set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/PackedPatternLists.cpp"
                            PROPERTIES OBJECT_DEPENDS "${pattern_files}")

add_library(orbul_resources STATIC "${CMAKE_CURRENT_BINARY_DIR}/PackedPatternLists.cpp")
target_link_libraries(orbul_resources PUBLIC orbul_engine)

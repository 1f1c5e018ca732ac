# Runs orbul-fontbake twice over a text holding a character the font lacks (and a few malformed bytes):
# both runs succeed, report the character in one line, and write identical bytes. RUNNER, when set, runs the
# tool (node for the web build's).
file(MAKE_DIRECTORY "${OUT}")
foreach(run first second)
  file(REMOVE "${OUT}/${run}.sdf")
  execute_process(COMMAND ${RUNNER} "${TOOL}" --font "${FONT}" --face ${FACE} --texts "${TEXTS}" --out "${OUT}/${run}.sdf"
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "orbul-fontbake failed (${result}): ${errors}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${errors}")
  set(expected "orbul-fontbake: U+1F600 (first seen in ${TEXTS}) is not in the font; skipped")
  if(NOT lines STREQUAL expected)
    message(FATAL_ERROR "expected the one line\n  ${expected}\ngot\n${errors}")
  endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/first.sdf" "${OUT}/second.sdf"
                RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "two bakes of the same input differ")
endif()

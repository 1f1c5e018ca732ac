# Assembles the site in SITE from the program in PROGRAM (orbul.js, orbul.wasm) and the page's files:
# - the program's files get names with a hash of their contents (orbul.<hash>.js, orbul.<hash>.wasm), which
#   the page and the script are rewritten to name, so a server may let browsers keep them for a year;
# - the manifest's screenshot is the docs' phone picture (SCREENSHOT);
# - the service worker's cache is named after a hash of every file it keeps: a new build of any of them is a
#   new cache;
# - every file that compresses gets a .gz (zopfli: gzip's format, some 5 % smaller than gzip -9) and a .br
#   (brotli -q 11) beside it, made after it, for
#   servers that answer Accept-Encoding with a file made beforehand (and send no copy older than its file).
if(NOT SITE OR NOT IS_ABSOLUTE "${SITE}" OR NOT SITE MATCHES "/site$")
  message(FATAL_ERROR "SITE must be the build's absolute site folder, not \"${SITE}\"")
endif()
file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}")
foreach(file IN LISTS PAGE_FILES)
  file(COPY "${file}" DESTINATION "${SITE}")
endforeach()
# The manifest's screenshot (for browsers' install sheets): the phone picture of the docs. Browsers fetch it only
# to offer the install, so the offline copy leaves it out.
file(COPY_FILE "${SCREENSHOT}" "${SITE}/screenshot-phone.png")

function(content_hash text out)
  string(SHA256 digest "${text}")
  string(SUBSTRING "${digest}" 0 12 short)
  set(${out} "${short}" PARENT_SCOPE)
endfunction()

file(SHA256 "${PROGRAM}/orbul.wasm" wasm_digest)
string(SUBSTRING "${wasm_digest}" 0 12 wasm_hash)
set(wasm_name "orbul.${wasm_hash}.wasm")
file(COPY_FILE "${PROGRAM}/orbul.wasm" "${SITE}/${wasm_name}")
file(READ "${PROGRAM}/orbul.js" script)
string(FIND "${script}" "\"orbul.wasm\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "orbul.js does not name \"orbul.wasm\"; the site cannot rename it")
endif()
string(REPLACE "\"orbul.wasm\"" "\"${wasm_name}\"" script "${script}")
content_hash("${script}" script_hash)
set(script_name "orbul.${script_hash}.js")
file(WRITE "${SITE}/${script_name}" "${script}")

# The page and the worker go out without their comment lines and indentation (a kilobyte of a first visit,
# gzipped). Only whole lines are taken out: neither file has text that spans lines.
function(without_comment_lines file)
  file(READ "${file}" text)
  string(PREPEND text "\n")
  string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "\n[ \t]*/\\*[^\n]*\\*/[ \t]*" "" text "${text}")
  string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
  string(SUBSTRING "${text}" 1 -1 text)
  file(WRITE "${file}" "${text}")
endfunction()
without_comment_lines("${SITE}/index.html")

file(READ "${SITE}/index.html" page)
string(FIND "${page}" "\"orbul.js\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "index.html does not name \"orbul.js\"; the site cannot rename it")
endif()
string(REPLACE "\"orbul.js\"" "\"${script_name}\"" page "${page}")
file(WRITE "${SITE}/index.html" "${page}")

file(GLOB kept RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM kept screenshot-phone.png)
list(SORT kept)
set(digests "")
set(quoted "\"./\"")  # the page, kept once under its folder's address (the worker answers index.html with it)
foreach(name IN LISTS kept)
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND digests "${name}:${digest}\n")
  if(NOT name STREQUAL "index.html")
    string(APPEND quoted ", \"${name}\"")
  endif()
endforeach()
string(SHA256 hash "${digests}")
string(SUBSTRING "${hash}" 0 16 ORBUL_SITE_HASH)
set(ORBUL_SITE_FILES "${quoted}")
configure_file("${WORKER}" "${SITE}/sw.js" @ONLY)
without_comment_lines("${SITE}/sw.js")

file(GLOB compressible "${SITE}/*.html" "${SITE}/*.js" "${SITE}/*.wasm" "${SITE}/*.webmanifest")
foreach(file IN LISTS compressible)
  execute_process(COMMAND "${ZOPFLI}" --i5 "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "zopfli failed on ${file}")
  endif()
  execute_process(COMMAND "${BROTLI}" -q 11 -n -k -f "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "brotli failed on ${file}")
  endif()
  # brotli -n makes its file readable by its owner alone; a web server running as another user must read it.
  file(CHMOD "${file}.br" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()

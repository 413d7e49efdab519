# Copies the page's files (web/) beside the built module and writes the
# service worker with the list of files to cache and a version that is a
# hash of all of them, module included.
#   cmake -DSHELL_SOURCE=<web dir> -DSHELL_OUTPUT=<bin dir> -P app_shell.cmake
file(GLOB_RECURSE sources RELATIVE ${SHELL_SOURCE} ${SHELL_SOURCE}/*)
list(SORT sources)
set(shell_files "korvane.js" "korvane.wasm")
foreach(name ${sources})
  if(NOT name STREQUAL "sw.js")
    configure_file(${SHELL_SOURCE}/${name} ${SHELL_OUTPUT}/${name} COPYONLY)
    list(APPEND shell_files ${name})
  endif()
endforeach()

set(digests "")
set(file_list "")
foreach(name ${shell_files})
  file(SHA256 ${SHELL_OUTPUT}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND file_list "  \"${name}\",\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 SHELL_VERSION)
set(SHELL_FILES "${file_list}")
configure_file(${SHELL_SOURCE}/sw.js ${SHELL_OUTPUT}/sw.js @ONLY)

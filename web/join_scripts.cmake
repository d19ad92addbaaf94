# Joins the page's script sources SOURCES (separated by |) into the script OUTPUT, in order: the
# page's build without minifying, which terser's join gives otherwise.
string(REPLACE "|" ";" _sources "${SOURCES}")
set(_joined "")
foreach(_source IN LISTS _sources)
  file(READ ${_source} _text)
  string(APPEND _joined "${_text}")
endforeach()
file(WRITE ${OUTPUT} "${_joined}")

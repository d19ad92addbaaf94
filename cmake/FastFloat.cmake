# fast_float, a header-only library from Debian (libfast-float-dev), converts the wave files'
# numbers on every build. Under emscripten the system include folder is out of reach (its C
# library headers would shadow emscripten's), so the one header folder is linked into the
# build tree and included from there.
find_path(TARTINI_FAST_FLOAT_DIR fast_float/fast_float.h PATHS /usr/include
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(tartini_fast_float INTERFACE)
if(EMSCRIPTEN)
  set(_tartini_fast_float_include ${CMAKE_BINARY_DIR}/fast_float-include)
  file(MAKE_DIRECTORY ${_tartini_fast_float_include})
  file(CREATE_LINK ${TARTINI_FAST_FLOAT_DIR}/fast_float ${_tartini_fast_float_include}/fast_float
       SYMBOLIC)
  target_include_directories(tartini_fast_float SYSTEM INTERFACE ${_tartini_fast_float_include})
else()
  target_include_directories(tartini_fast_float SYSTEM INTERFACE ${TARTINI_FAST_FLOAT_DIR})
endif()

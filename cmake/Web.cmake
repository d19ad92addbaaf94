# The web edition: under emscripten only the core libraries, their tests (run by node) and the
# web page are built; the window, the tools, the benchmarks, fuzzing and packaging need the
# desktop.
set(TARTINI_WITH_QT OFF CACHE BOOL "" FORCE)
set(TARTINI_WITH_BENCH OFF CACHE BOOL "" FORCE)
set(TARTINI_FUZZ OFF CACHE BOOL "" FORCE)
set(TARTINI_SANITIZE OFF CACHE BOOL "" FORCE)

# The core reports errors by exceptions, which emscripten leaves off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# emscripten's JavaScript optimiser loads its modules from Debian's node module folder.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# GoogleTest, built from Debian's sources with the same compiler (there is no WebAssembly
# package of it); node runs single-threaded tests.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The folder of the page, as it is served and packaged.
set(TARTINI_WEB_DIR ${CMAKE_BINARY_DIR}/tartini-demo-web)

# Settings every target of the project shares.
add_compile_options(-Wall -Wextra -Wpedantic)
# The generator's output must be byte-identical everywhere, and the display's rounding must
# not change with the optimiser: no fused multiply-add contraction.
add_compile_options(-ffp-contract=off)

# The checked build stops at the first report. The standard library's own checks catch an
# index past the end of a std::array, which AddressSanitizer cannot see inside one object.
# float-cast-overflow is not part of GCC's "undefined".
set(_tartini_checks
  -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
  -fno-omit-frame-pointer)

# At -O1 with line tables only (after the build type's -O2 -g, so these win): the reports still
# name each frame's file and line, and a test compiles in a fraction of the time (frame_test.cpp:
# 21.7 s of CPU at GCC's -O2 -g, 9.8 s at its -O1 -g1, 6.1 s with clang at -O1).
if(TARTINI_SANITIZE OR TARTINI_FUZZ)
  add_compile_options(${_tartini_checks} -O1
    $<IF:$<CXX_COMPILER_ID:Clang>,-gline-tables-only,-g1>)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${_tartini_checks})
endif()

# Fuzzing instruments every target for libFuzzer's coverage, in the same checked build that
# runs the tests; only the harnesses link libFuzzer itself (tests/fuzz).
if(TARTINI_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TARTINI_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

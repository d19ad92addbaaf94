# Settings every target of the project shares.
add_compile_options(-Wall -Wextra -Wpedantic)
# The generator's output must be byte-identical everywhere, and the display's rounding must
# not change with the optimiser: no fused multiply-add contraction.
add_compile_options(-ffp-contract=off)

# Both checked builds stop at the first report. The standard library's own checks catch an
# index past the end of a std::array, which AddressSanitizer cannot see inside one object.
# float-cast-overflow is not part of GCC's "undefined".
set(_tartini_checks
  -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
  -fno-omit-frame-pointer)

if(TARTINI_SANITIZE)
  add_compile_options(${_tartini_checks})
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${_tartini_checks})
endif()

# The fuzz build instruments every target for libFuzzer's coverage; only the harnesses link
# libFuzzer itself (tests/fuzz).
if(TARTINI_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TARTINI_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(${_tartini_checks} -fsanitize=fuzzer-no-link)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${_tartini_checks})
endif()

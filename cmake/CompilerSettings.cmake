# Settings every target of the project shares.
add_compile_options(-Wall -Wextra -Wpedantic)
# The generator's output must be byte-identical everywhere, and the display's rounding must
# not change with the optimiser: no fused multiply-add contraction.
add_compile_options(-ffp-contract=off)

if(TARTINI_SANITIZE)
  set(_tartini_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_tartini_san})
  add_link_options(${_tartini_san})
endif()

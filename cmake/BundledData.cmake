# Tests and benchmarks read the wave files shipped in data/default; TARTINI_DATA_DIR names that
# folder in their sources.
function(tartini_use_bundled_data target)
  target_compile_definitions(${target} PRIVATE
    TARTINI_DATA_DIR="${PROJECT_SOURCE_DIR}/data/default")
endfunction()

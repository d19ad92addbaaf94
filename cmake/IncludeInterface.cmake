# Each library's headers are included as "<folder>/<header>.h". Exporting the whole src/ folder
# would let any target include any library's headers whether it links that library or not, so
# each library gets an include root of its own in the build tree: a folder that holds nothing
# but a link named after the library's folder, pointing at that folder. A target can then name
# a library's headers only when it links the library.
function(tartini_include_interface target)
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

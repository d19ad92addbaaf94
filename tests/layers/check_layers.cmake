# Fails when a core folder reaches past its layer: a Qt header, a header of the window or of
# the command-line tool, or a header of a core library the folder's library does not link.
# Also fails when a core library links a core library its layer must not use.
#
#   cmake -DSOURCE_DIR=<project> -DLINKS_<folder>=<its library's links, comma-separated> ...
#         -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)

# The layers and what each may use: the display and the cochlea model stand side by side on the
# wave data, which stands on the platform; the model knows nothing of the views.
#   display -> wave -> platform
#   cochlea -> wave -> platform
# and the probe records what the model's ear emits:
#   probe -> cochlea -> wave -> platform
set(LAYERS_platform "")
set(LAYERS_wave platform)
set(LAYERS_display wave platform)
set(LAYERS_cochlea wave platform)
set(LAYERS_probe cochlea wave platform)
set(CORE_FOLDERS platform wave display cochlea probe)
# First path components that name the window's or the tool's sources.
set(FRONT_END_FOLDERS app tools tartini-waves)

set(problems "")
macro(report text)
  list(APPEND problems "${text}")
endmacro()

foreach(folder IN LISTS CORE_FOLDERS)
  set(library tartini_${folder})
  string(REPLACE "," ";" links "${LINKS_${folder}}")

  set(linked_folders "")
  foreach(link IN LISTS links)
    set(linked "")
    if(link MATCHES "^tartini_(.+)$")
      set(linked ${CMAKE_MATCH_1})
    endif()
    if(linked IN_LIST CORE_FOLDERS)
      # Another core library; wrappers of outside libraries (tartini_fast_float) are no layer.
      if(NOT linked IN_LIST LAYERS_${folder})
        report("${library} links ${link}, which its layer must not use")
      endif()
      list(APPEND linked_folders ${linked})
    elseif(link MATCHES "^Qt")
      report("${library} links ${link}: the core does not use Qt")
    endif()
  endforeach()

  set(folder_dir "${SOURCE_DIR}/src/${folder}")
  file(GLOB_RECURSE sources RELATIVE "${folder_dir}" "${folder_dir}/*.h" "${folder_dir}/*.cpp")
  foreach(source IN LISTS sources)
    set(where "src/${folder}/${source}")
    file(STRINGS "${folder_dir}/${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(quoted OFF)
      if(CMAKE_MATCH_1 STREQUAL "\"")
        set(quoted ON)
      endif()
      set(header "${CMAKE_MATCH_2}")
      string(REGEX MATCH "^[^/]+" first "${header}")

      if(first MATCHES "^(Qt|Q[A-Z]|q[a-z_]+\\.h$)")
        report("${where} includes <${header}>: the core does not use Qt")
      elseif(header MATCHES "(^|/)\\.\\.(/|$)")
        report("${where} includes \"${header}\": a path out of its folder")
      elseif(first IN_LIST FRONT_END_FOLDERS)
        report("${where} includes \"${header}\": the core does not use the window or the tool")
      elseif(first IN_LIST CORE_FOLDERS)
        if(NOT first STREQUAL folder AND NOT first IN_LIST linked_folders)
          report("${where} includes \"${header}\" but ${library} does not link tartini_${first}")
        endif()
      elseif(quoted AND NOT EXISTS "${folder_dir}/${header}")
        # Not a header of this folder: one of the window's or the tool's, found only because
        # some include path happened to lead to it.
        report("${where} includes \"${header}\", which is not in src/${folder}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The core's layers are crossed:\n  ${text}")
endif()
list(JOIN CORE_FOLDERS ", " checked)
message(STATUS "Layers hold in ${checked}")

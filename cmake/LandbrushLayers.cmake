# Each layer sees only its own headers and those of the layers below it.
# A layer's include root holds a single link to the layer's folder, so that
# `#include "game/..."` simply does not resolve from the engine or the toolkit.
function(landbrush_include_root layer)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${layer})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  set(LAYER_INCLUDE_ROOT ${root} PARENT_SCOPE)
endfunction()

# landbrush_library(target DIR folder INCLUDE layer DEPENDS ... LIBS ...)
# A shared library from every .cpp under folder, so that every type registered by name
# in it is present at run time (a static archive would drop registrations nothing uses).
function(landbrush_library name)
  cmake_parse_arguments(L "" "DIR;INCLUDE" "DEPENDS;LIBS" ${ARGN})
  landbrush_include_root(${L_INCLUDE})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${L_DIR}/*.cpp)
  if(NOT sources)
    # Written once: rewriting it at every configure would rebuild and relink the library.
    set(sources ${CMAKE_BINARY_DIR}/layers/${name}_empty.cpp)
    if(NOT EXISTS ${sources})
      file(WRITE ${sources} "")
    endif()
  endif()
  landbrush_unity_alone(${sources})
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${LAYER_INCLUDE_ROOT})
  target_link_libraries(${name} PUBLIC ${L_DEPENDS} ${L_LIBS})
  set_property(GLOBAL APPEND PROPERTY LANDBRUSH_LIBRARIES ${name})
endfunction()

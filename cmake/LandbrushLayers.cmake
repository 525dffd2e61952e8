# Each layer sees only its own headers and those of the layers below it.
# A layer's include root holds a single link to the layer's folder, so that
# `#include "game/..."` simply does not resolve from the engine or the toolkit.
function(landbrush_layer name)
  cmake_parse_arguments(L "" "" "DEPENDS;LIBS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${name} ${root}/${name} SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    set(sources ${CMAKE_BINARY_DIR}/layers/${name}_empty.cpp)
    file(WRITE ${sources} "")
  endif()
  # Shared, so that every type registered by name in a layer is present at run time
  # (a static archive would drop registrations nothing refers to).
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${L_DEPENDS} ${L_LIBS})
endfunction()

# Unity builds: each library and test program compiles its sources in batches, one
# translation unit per batch, so the headers and templates they share are compiled once a
# batch instead of once a file (the larger part of a cold build's cost). Batches of 16 cost
# about 40% less than batches of 8 in a cold build of the game library; a change to one file
# recompiles its batch (a few tens of seconds).
# A file whose file-local names (anonymous namespaces, statics) clash with another file's
# compiles on its own: list it below, by its path from the top of the tree.
option(LANDBRUSH_UNITY "Compile the sources of each target in batches (unity build)" ON)
if(LANDBRUSH_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

set(LANDBRUSH_UNITY_ALONE
  engine/nav/internal/NavTileBuilder.cpp
  engine/platform/Haptics.cpp
  engine/platform/Preferences.cpp
  engine/render/LowPolyModels.cpp
  engine/render/internal/ParticleBatch.cpp
  tests/app/ScreenShotsTest.cpp
  tests/app/HudScreenShotsTest.cpp
  tests/engine/input/TouchPhaseTest.cpp
  tests/engine/nav/NavMeshUpdateTest.cpp
  tests/toolkit/foundation/InventoryTest.cpp
  tests/toolkit/services/ScreenAutorotationTest.cpp
  tests/game/actors/RunnersAllyLogicTest.cpp
  tests/game/feedback/PlacedFeedbackTest.cpp
  tests/game/feedback/PlayedMixTest.cpp
  tests/game/gates/GateSectionsTest.cpp
  tests/game/level/LevelOfSectionsTest.cpp
)

# Marks those of `sources` (absolute paths) that are listed above to compile on their own.
# Called from the folder that makes the target (source properties belong to a folder).
function(landbrush_unity_alone)
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    if(relative IN_LIST LANDBRUSH_UNITY_ALONE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

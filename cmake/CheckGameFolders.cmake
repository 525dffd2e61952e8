# Checks that the game's folders include one another one way only.
#   cmake -DROOT=<game folder> -DORDER=<folder;folder;...> [-DSTAMP=<file>] -P CheckGameFolders.cmake
# ORDER lists the folders from the bottom up: a file may include headers of its own folder and
# of the folders before it, never of one after it. A folder missing from ORDER is an error too,
# so that a new folder is placed before it is used. Every fault is reported, each naming the
# file, the include and the two folders; STAMP is touched when there is none.
if(NOT ROOT OR NOT ORDER)
  message(FATAL_ERROR "CheckGameFolders: ROOT and ORDER are required")
endif()

get_filename_component(ROOT ${ROOT} ABSOLUTE)
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp)
if(NOT files)
  message(FATAL_ERROR "CheckGameFolders: no sources under ${ROOT}")
endif()
list(SORT files)
set(faults "")
foreach(file IN LISTS files)
  if(NOT file MATCHES "^([^/]+)/")
    continue()  # files at the top of the game folder (none today) belong to no folder
  endif()
  set(folder ${CMAKE_MATCH_1})
  list(FIND ORDER ${folder} rank)
  if(rank EQUAL -1)
    string(APPEND faults "\n  game/${file}: folder '${folder}' is not in the order of the game folders")
    continue()
  endif()
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/[^/\"]+/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "\"game/([^/\"]+)/[^\"]*\"" included "${line}")
    set(target ${CMAKE_MATCH_1})
    list(FIND ORDER ${target} target_rank)
    if(target_rank EQUAL -1)
      string(APPEND faults "\n  game/${file}: includes ${included}, from folder '${target}', which is not in the order")
    elseif(target_rank GREATER rank)
      string(APPEND faults "\n  game/${file}: includes ${included}, but '${folder}' comes before '${target}'")
    endif()
  endforeach()
endforeach()

if(faults)
  string(REPLACE ";" " ← " shown "${ORDER}")
  message(FATAL_ERROR "The game folders include one way only (${shown}):${faults}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()

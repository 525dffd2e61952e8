# Runs the game-folder check over a small tree holding one include of each kind, and expects it
# to refuse the tree, naming each faulty include and no allowed one.
#   cmake -DCHECK=<CheckGameFolders.cmake> -DFIXTURE=<tree holding game/> -P GameFoldersTest.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE}/game "-DORDER=core;level" -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check accepted a tree with includes against the order:\n${output}")
endif()

set(refused
  "game/core/Tuning.h: includes \"game/level/Section.h\", but 'core' comes before 'level'"
  "game/level/Section.cpp: includes \"game/screens/Menu.h\", from folder 'screens', which is not in the order"
  "game/stray/Stray.h: folder 'stray' is not in the order")
set(allowed "\"game/core/Shared.h\"" "\"game/core/Tuning.h\"")
foreach(text IN LISTS refused)
  string(FIND "${output}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not report: ${text}\nIt said:\n${output}")
  endif()
endforeach()
foreach(text IN LISTS allowed)
  string(FIND "${output}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the check refused an allowed include ${text}:\n${output}")
  endif()
endforeach()

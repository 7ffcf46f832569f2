# The grid export as a script starts it: `quintarra --run=tileset_grid_export`
# over a freshly written demo world writes one grid per listed sheet and
# exits 0; over a data root without the sheets it exits 1.
#   cmake -DSOURCE=... -DWORK=... -DWORLDGEN=... -DCLIENT=... -DPRELOAD=... -P grid_export.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${WORLDGEN} ${WORK}/world RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "worldgen failed: ${err}")
endif()
function(run_export root want)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QUINTARRA_DATA_DIR=${root}
                          ${SOURCE}/tools/test-exec ${SOURCE} "--preload=${PRELOAD}" ${CLIENT} --run=tileset_grid_export
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL want)
    message(FATAL_ERROR "exit ${rc}, not ${want}, over ${root}:\n${out}\n${err}")
  endif()
endfunction()
run_export(${WORK}/world 0)
file(GLOB grids ${WORK}/world/artifacts/tileset_catalog/*_grid.png)
list(LENGTH grids n)
if(NOT n EQUAL 28)
  message(FATAL_ERROR "${n} grids written, not 28")
endif()
file(MAKE_DIRECTORY ${WORK}/empty/data)
file(WRITE ${WORK}/empty/data/game_info.json "{}")
run_export(${WORK}/empty 1)
file(REMOVE_RECURSE ${WORK})

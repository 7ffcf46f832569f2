# QUINTARRA_UNITY compiles each target's sources in batches, one unit per
# batch. At -O0 every unit makes its own copy of each inline function and
# template it uses (strings, containers, gtest, the engine's headers) with
# their debug information and sanitizer records: a batch makes them once.
# Off by default, so a developer's edit recompiles one file and a unit's
# cost stays one source file's.
#
# Files share a batch only when they declare no name in common at namespace
# scope (unity_groups.py): file-local helpers of one name would clash, or
# quietly become overloads of each other. The batches are worked out at each
# configure, so a new file needs nothing here.
set(QUINTARRA_UNITY_BATCH 16 CACHE STRING "Most sources in one unity batch")

# Files kept out of every batch, each with why ("path:reason").
set(_quintarra_unity_skip
)

function(quintarra_unity)
  quintarra_folder_targets(_targets ${ARGN})
  set(_skip "")
  foreach(entry ${_quintarra_unity_skip})
    string(REGEX REPLACE ":.*" "" _file "${entry}")
    list(APPEND _skip ${PROJECT_SOURCE_DIR}/${_file})
  endforeach()
  set(_listing "")
  foreach(t ${_targets})
    get_target_property(_dir ${t} SOURCE_DIR)
    get_target_property(_src ${t} SOURCES)
    foreach(s ${_src})
      if(NOT s MATCHES "\\.(cpp|cc|cxx)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${_dir} NORMALIZE OUTPUT_VARIABLE _abs)
      # Made during the build: not there to be read now.
      if(NOT EXISTS ${_abs} OR _abs IN_LIST _skip)
        continue()
      endif()
      string(APPEND _listing "${t}\t${_abs}\n")
    endforeach()
  endforeach()
  set(_in ${CMAKE_BINARY_DIR}/unity_sources.txt)
  set(_out ${CMAKE_BINARY_DIR}/unity_groups.txt)
  file(WRITE ${_in} "${_listing}")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/unity_groups.py
            ${_in} ${QUINTARRA_UNITY_BATCH} ${_out}
    RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "unity_groups.py failed (${_rc})")
  endif()
  # Worked out again when a source changes: a new helper may part two files.
  string(REGEX REPLACE "[^\t\n]+\t([^\n]+)\n" "\\1;" _read_files "${_listing}")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/unity_groups.py ${_read_files})
  foreach(t ${_targets})
    set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # GCC takes a type with an unnamed-namespace member, defined in a file
    # the batch includes, for one in a header.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${t} PRIVATE -Wno-subobject-linkage)
    endif()
  endforeach()
  file(STRINGS ${_out} _rows)
  foreach(row ${_rows})
    string(REPLACE "\t" ";" row "${row}")
    list(GET row 0 t)
    list(GET row 1 s)
    list(GET row 2 g)
    set_source_files_properties(${s} TARGET_DIRECTORY ${t} PROPERTIES UNITY_GROUP ${t}_${g})
  endforeach()
endfunction()

# A module is one folder of sources built as its own library (static, or
# shared with QUINTARRA_SHARED_MODULES), so a
# half-finished folder never stops the others from building and testing.
# Sources are globbed: adding a file needs no CMake edit.
# EXCLUDE names sources (relative to the current folder) left out, such as a
# program's main.cpp; EXCLUDE_DIRS names sub-folders that are modules of
# their own.
function(quintarra_drop_dirs out base)
  set(_kept ${${out}})
  foreach(d ${ARGN})
    set(_prefix "${base}/${d}/")
    string(LENGTH "${_prefix}" _n)
    set(_left "")
    foreach(f ${_kept})
      string(SUBSTRING "${f}" 0 ${_n} _head)
      if(NOT _head STREQUAL _prefix)
        list(APPEND _left ${f})
      endif()
    endforeach()
    set(_kept ${_left})
  endforeach()
  set(${out} ${_kept} PARENT_SCOPE)
endfunction()

function(quintarra_module name dir)
  cmake_parse_arguments(M "" "" "DEPS;EXCLUDE;EXCLUDE_DIRS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  foreach(x ${M_EXCLUDE})
    list(REMOVE_ITEM _src ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  quintarra_drop_dirs(_src ${CMAKE_CURRENT_SOURCE_DIR} ${M_EXCLUDE_DIRS})
  if(_src)
    if(QUINTARRA_SHARED_MODULES)
      add_library(${name} SHARED ${_src})
      # A folder that calls one it did not declare fails here, at its own
      # link, not later in whichever program happens to link both.
      target_link_options(${name} PRIVATE -Wl,--no-undefined)
    else()
      add_library(${name} STATIC ${_src})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# The command that starts a test program: tools/test-exec with the preload in
# one argument that is never empty (an empty list element would vanish).
function(quintarra_test_emulator out preload)
  set(${out} ${PROJECT_SOURCE_DIR}/tools/test-exec ${PROJECT_SOURCE_DIR} "--preload=${preload}" PARENT_SCOPE)
endfunction()

# One test executable per test folder; each gtest case becomes a CTest test.
function(quintarra_tests name dir)
  cmake_parse_arguments(T "" "" "DEPS;EXCLUDE_DIRS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  quintarra_drop_dirs(_src ${CMAKE_CURRENT_SOURCE_DIR} ${T_EXCLUDE_DIRS})
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${T_DEPS} quintarra_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  # Every case runs through tools/test-exec, which sets the test environment.
  quintarra_test_emulator(_emulator "${QUINTARRA_TEST_PRELOAD}")
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${_emulator})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_FILTER "-WallClock*"
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES TIMEOUT 600)
  # Suites named WallClock* hold targets measured in real time (a flood
  # handled in time, a frame under 50 ms): they run alone, not beside the
  # rest of a parallel run.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_FILTER "WallClock*"
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
endfunction()

# Sanitizer builds start each test program with the sanitizer runtime and the
# software GL driver already loaded (see tools/test-exec).
set(QUINTARRA_TEST_PRELOAD "")
if(QUINTARRA_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE _asan OUTPUT_STRIP_TRAILING_WHITESPACE)
  find_file(_swrast swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri NO_DEFAULT_PATH)
  if(EXISTS "${_asan}" AND _swrast)
    get_filename_component(_asan "${_asan}" REALPATH)
    set(QUINTARRA_TEST_PRELOAD "${_asan} ${_swrast}")
  endif()
endif()

# The libraries and programs of the project folders named and of their
# sub-folders that lie inside them, in the folders this build reads (a
# release reads no tests). A folder that reads one outside itself (a tool it
# runs) leaves that one's targets to their own flags.
function(quintarra_collect_targets out root)
  set(_all ${${out}})
  foreach(dir ${ARGN})
    string(FIND "${dir}/" "${root}/" _at)
    if(NOT _at EQUAL 0)
      continue()
    endif()
    get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${_targets})
      get_target_property(_type ${t} TYPE)
      if(_type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        list(APPEND _all ${t})
      endif()
    endforeach()
    get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    if(_subdirs)
      quintarra_collect_targets(_all ${root} ${_subdirs})
    endif()
  endforeach()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

function(quintarra_folder_targets out)
  get_property(_read DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  set(_targets "")
  foreach(dir ${ARGN})
    if(${PROJECT_SOURCE_DIR}/${dir} IN_LIST _read)
      quintarra_collect_targets(_targets ${PROJECT_SOURCE_DIR}/${dir} ${PROJECT_SOURCE_DIR}/${dir})
    endif()
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

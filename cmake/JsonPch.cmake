# The JSON library is most of what a unit here parses (engine::Dict is its
# ordered type and dict_value.h reaches most headers): it is parsed once per
# build as a precompiled header that every library and program reuses.
#
# GCC takes a precompiled header only when it was made with the same
# position-independence as the unit, so there are two: one for libraries,
# one for programs. Clang refuses a header made with any other flag, and the
# fuzz build is clang: it parses the text as before.
function(quintarra_json_pch_owner name pic)
  set(_src ${CMAKE_BINARY_DIR}/quintarra_json_pch.cpp)
  if(NOT EXISTS ${_src})
    file(WRITE ${_src} "// The unit that makes the JSON library's precompiled header.\n")
  endif()
  add_library(${name} OBJECT ${_src})
  target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json)
  target_precompile_headers(${name} PRIVATE <nlohmann/json.hpp>)
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ${pic})
endfunction()

# Gives the header to every target of the folders named, and of their
# sub-folders that lie inside them (a tool a folder reads keeps its flags:
# the hero sheets' drawing is optimised, and GCC refuses the header there).
function(quintarra_json_pch_folders root)
  foreach(dir ${ARGN})
    string(FIND "${dir}/" "${root}/" _at)
    if(NOT _at EQUAL 0)
      continue()
    endif()
    get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${_targets})
      get_target_property(_type ${t} TYPE)
      if(_type STREQUAL "EXECUTABLE")
        target_precompile_headers(${t} REUSE_FROM quintarra_json_pch_program)
      elseif(_type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
        target_precompile_headers(${t} REUSE_FROM quintarra_json_pch_library)
      endif()
    endforeach()
    get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    if(_subdirs)
      quintarra_json_pch_folders(${root} ${_subdirs})
    endif()
  endforeach()
endfunction()

function(quintarra_json_pch)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  if(CMAKE_POSITION_INDEPENDENT_CODE)
    set(_pic ON)
  else()
    set(_pic OFF)
  endif()
  quintarra_json_pch_owner(quintarra_json_pch_library ${_pic})
  # Programs are compiled position-independent (-fPIE) where libraries are
  # (-fPIC), and as GCC's default otherwise.
  quintarra_json_pch_owner(quintarra_json_pch_program OFF)
  if(_pic)
    target_compile_options(quintarra_json_pch_program PRIVATE -fPIE)
  endif()
  # Only the folders this build reads (a release reads no tests).
  get_property(_read DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  foreach(dir ${ARGN})
    if(${PROJECT_SOURCE_DIR}/${dir} IN_LIST _read)
      quintarra_json_pch_folders(${PROJECT_SOURCE_DIR}/${dir} ${PROJECT_SOURCE_DIR}/${dir})
    endif()
  endforeach()
endfunction()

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
  # Every target of the folders named; a tool a folder reads keeps its flags
  # (the hero sheets' drawing is optimised, and GCC refuses the header there).
  quintarra_folder_targets(_targets ${ARGN})
  foreach(t ${_targets})
    get_target_property(_type ${t} TYPE)
    if(_type STREQUAL "EXECUTABLE")
      target_precompile_headers(${t} REUSE_FROM quintarra_json_pch_program)
    else()
      target_precompile_headers(${t} REUSE_FROM quintarra_json_pch_library)
    endif()
  endforeach()
endfunction()

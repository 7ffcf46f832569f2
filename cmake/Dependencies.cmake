# Every dependency is a Debian package (tools/install-deps installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
# Debian 12's SDL2_image version file is broken: ask for no version.
find_package(SDL2_image REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(simdjson REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(Boost 1.74 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(PHYSFS REQUIRED IMPORTED_TARGET physfs)
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
# Every shared library the program needs is searched by the GL driver for
# each of its symbols while it loads, before the first frame: fmt (its
# compiled part is engine/core/fmt_compiled.cpp) and utf8proc (its static
# archive) come without one. fmt's usage requirements are kept as they are.
add_library(fmt_compiled_here INTERFACE)
target_include_directories(fmt_compiled_here INTERFACE $<TARGET_PROPERTY:fmt::fmt,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(fmt_compiled_here INTERFACE $<TARGET_PROPERTY:fmt::fmt,INTERFACE_COMPILE_DEFINITIONS>)
find_library(UTF8PROC_ARCHIVE NAMES libutf8proc.a HINTS ${UTF8PROC_LIBRARY_DIRS} REQUIRED)
if(QUINTARRA_SHARED_MODULES)
  # Its archive is not position-independent: shared folders take the
  # package's shared library.
  add_library(utf8proc_archive INTERFACE)
  target_link_libraries(utf8proc_archive INTERFACE PkgConfig::UTF8PROC)
else()
  add_library(utf8proc_archive STATIC IMPORTED)
  set_target_properties(utf8proc_archive PROPERTIES IMPORTED_LOCATION ${UTF8PROC_ARCHIVE}
                        INTERFACE_INCLUDE_DIRECTORIES "${UTF8PROC_INCLUDE_DIRS}")
endif()
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng16)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
# The benchmarks share the tests' support library, which needs GoogleTest.
if(QUINTARRA_TESTS OR QUINTARRA_BENCH)
  find_package(GTest REQUIRED CONFIG)
  include(GoogleTest)
endif()

# Configures the tree with the benchmarks and without the tests, then checks
# that the benchmark program links the support library as a target built in
# the tree, not as a system library the linker would look for.
#   cmake -DSOURCE=... -DWORK=... -P bench_without_tests.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G Ninja -DCMAKE_BUILD_TYPE=Release
                        -DQUINTARRA_TESTS=OFF -DQUINTARRA_BENCH=ON
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configure failed: ${err}")
endif()
file(READ ${WORK}/build.ninja ninja)
file(REMOVE_RECURSE ${WORK})
if(ninja MATCHES "-lquintarra_test_support")
  message(FATAL_ERROR "quintarra_bench links a support library that is not built")
endif()
if(NOT ninja MATCHES "libquintarra_test_support\\.a")
  message(FATAL_ERROR "the support library is not built for the benchmarks")
endif()

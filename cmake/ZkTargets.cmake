# zk_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A shared library of the suite; its own folder is on its include path.
function(zk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# zk_test(name SOURCES ... LIBS ...)
# A GoogleTest program registered with CTest, one CTest test per test case.
function(zk_test name)
  if(NOT ZK_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    ZK_TEST_SOURCE_DIR="${ZK_SOURCE_DIR}"
    ZK_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# zk_fuzz(name SOURCES ... LIBS ... [INSTRUMENT lib ...])
# A libFuzzer target, built only with -DZK_BUILD_FUZZ=ON and clang; never part of the test
# run. The INSTRUMENT libraries carry the coverage that guides the fuzzer.
#   CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DZK_BUILD_FUZZ=ON -DZK_SANITIZE=ON
#   cmake --build build/fuzz --target <name> && build/fuzz/<folder>/<name> -max_total_time=60
function(zk_fuzz name)
  if(NOT ZK_BUILD_FUZZ)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "fuzz target ${name} needs clang; skipped")
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;INSTRUMENT" ${ARGN})
  foreach(lib IN LISTS ARG_INSTRUMENT)
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

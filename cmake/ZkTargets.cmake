# zk_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A shared library of the suite. Users see its include/ folder only; its own sources also
# reach its private headers by their path inside the library ("src/zk_handle.h").
function(zk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name}
    PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# zk_test(name SOURCES ... LIBS ... [RESOURCE_LOCK name] [HELPER program source ...]...)
# A GoogleTest program registered with CTest, one CTest test per test case (with
# ZK_TEST_WHOLE_PROGRAMS one test for the whole program), with the shared helpers of
# tests/support/config on its include path. Each HELPER builds a second program
# that the test starts, from its sources and the same LIBS, beside the test program; the test
# finds it through a macro that is the program's name in upper case (HELPER dorvex_test_helper
# gives DORVEX_TEST_HELPER, the helper's path). Cases holding the same RESOURCE_LOCK never run
# at the same time (the one X server that keyboard tests type into).
function(zk_test name)
  if(NOT ZK_BUILD_TESTS)
    return()
  endif()
  # Each HELPER keyword opens a list of its own: its program's name, then its sources.
  set(args "")
  set(helpers "")
  set(helper "")
  foreach(arg IN LISTS ARGN)
    if(arg STREQUAL "HELPER")
      set(helper "")
      set(in_helper ON)
    elseif(arg MATCHES "^(SOURCES|LIBS|RESOURCE_LOCK)$")
      set(in_helper OFF)
      list(APPEND args ${arg})
    elseif(in_helper AND NOT helper)
      set(helper ${arg})
      list(APPEND helpers ${arg})
    elseif(in_helper)
      list(APPEND helper_sources_${helper} ${arg})
    else()
      list(APPEND args ${arg})
    endif()
  endforeach()
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "SOURCES;LIBS" ${args})
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_RESOURCE_LOCK)
    list(APPEND properties RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()

  set(definitions ZK_TEST_SOURCE_DIR="${ZK_SOURCE_DIR}" ZK_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zktest_config GTest::gtest GTest::gtest_main
                                        GTest::gmock)
  foreach(helper IN LISTS helpers)
    add_executable(${helper} ${helper_sources_${helper}})
    target_link_libraries(${helper} PRIVATE ${ARG_LIBS})
    target_compile_definitions(${helper} PRIVATE ${definitions})
    add_dependencies(${name} ${helper})
    string(TOUPPER ${helper} macro)
    list(APPEND definitions ${macro}="$<TARGET_FILE:${helper}>")
  endforeach()
  target_compile_definitions(${name} PRIVATE ${definitions})
  if(ZK_TEST_WHOLE_PROGRAMS)
    # All its cases in one process, in their order: a case that passes only alone fails here.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ${properties})
  else()
    # Labelled with their program, so that one program's cases run with ctest -L <program>.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      PROPERTIES ${properties} LABELS ${name})
  endif()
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

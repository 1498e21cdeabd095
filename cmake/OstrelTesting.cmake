include(GoogleTest)

# GoogleTest: the system's libraries on Linux, built from Debian's sources for the Windows target.
if(CMAKE_CROSSCOMPILING)
  set(OM_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory("${OM_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  set(OM_GTEST_LIBS gtest gtest_main)
  # The shards of each Windows test program: by default one per core this build is configured on, times
  # the program's weight (om_test_program's WINE_WEIGHT).
  set(OM_TEST_SHARDS "" CACHE STRING "Processes per unit of weight each Windows test program runs as (empty: one per core)")
  set(om_test_shards "${OM_TEST_SHARDS}")
  if(NOT om_test_shards)
    execute_process(COMMAND nproc OUTPUT_VARIABLE om_test_shards OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(NOT om_test_shards MATCHES "^[1-9][0-9]*$")
    set(om_test_shards 2)
  endif()
else()
  find_package(GTest REQUIRED)
  set(OM_GTEST_LIBS GTest::gtest GTest::gtest_main)
endif()

# om_test_program(NAME [OWN_ALLOCATOR] [WINE_WEIGHT N] [WINE_ALONE FILTER...] DEPENDS ...): one test
# program per module, from every source under its folder. On Windows it allocates through the program's
# heap (om_program_heap) unless OWN_ALLOCATOR says it brings its own global operator new. Under Wine it
# runs as N times as many shards as a program of weight 1 (the default): a program whose tests take much
# longer than the others' gets more, smaller shards.
# Each FILTER (a GoogleTest filter, such as "Suite.*") names tests measured to take far longer than the
# rest: they run in a process of their own, started before every other, and the shards run the others.
function(om_test_program name)
  cmake_parse_arguments(ARG "OWN_ALLOCATOR" "WINE_WEIGHT" "DEPENDS;WINE_ALONE" ${ARGN})
  if(NOT ARG_WINE_WEIGHT)
    set(ARG_WINE_WEIGHT 1)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  om_platform_files(sources)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  om_target_settings(${name})
  # In an optimised build the tests' own code (fixtures, assertions, GoogleTest's registrations) compiles at
  # -O1: the libraries it tests keep their flags, and -O2 costs this code half as much compile time again
  # for no speed the tests need.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  if(NOT ARG_OWN_ALLOCATOR)
    om_program_heap(${name})
  endif()
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/Tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} ${OM_GTEST_LIBS})
  if(CMAKE_CROSSCOMPILING)
    # Under Wine every process start is costly, so the program runs as a few processes per core (its
    # weight's worth), each a GoogleTest shard and its own CTest test; a failure names its test case.
    # Each shard's COST is its program's weight, so that CTest starts the shards of the heaviest programs
    # first and the lighter ones fill the cores as they come free: the cores finish nearly together.
    # The tests named in WINE_ALONE come first, each filter in a process of its own.
    set(rest "")
    set(number 0)
    foreach(filter IN LISTS ARG_WINE_ALONE)
      math(EXPR number "${number} + 1")
      set(test "${name}.alone${number}")
      add_test(NAME ${test} COMMAND "${PROJECT_SOURCE_DIR}/scripts/wine-test-shard"
        "$<TARGET_FILE:${name}>" 1 0 "--gtest_filter=${filter}")
      set_tests_properties(${test} PROPERTIES TIMEOUT 3600 COST 1000
        ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix")
      string(APPEND rest ":${filter}")
    endforeach()
    set(others "")
    if(rest)
      string(SUBSTRING "${rest}" 1 -1 rest)
      set(others "--gtest_filter=-${rest}")
    endif()
    math(EXPR shards "${om_test_shards} * ${ARG_WINE_WEIGHT}")
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(test "${name}.shard${number}of${shards}")
      add_test(NAME ${test} COMMAND "${PROJECT_SOURCE_DIR}/scripts/wine-test-shard"
        "$<TARGET_FILE:${name}>" ${shards} ${index} ${others})
      set_tests_properties(${test} PROPERTIES TIMEOUT 3600 COST ${ARG_WINE_WEIGHT}
        ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix")
    endforeach()
    return()
  endif()
  # Every test case is its own CTest test, so that `ctest -j` runs them in parallel and a failure
  # names its case. The list is read when CTest starts.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 900)
endfunction()

# Gives a test program the Tests folder of the source tree (testSourceFolder, Support/SourceFolder.hpp), for
# the reference pictures kept there: the one file that holds the path is compiled apart.
function(om_test_source_folder target)
  set(folder "${PROJECT_SOURCE_DIR}/Tests")
  if(CMAKE_CROSSCOMPILING)
    set(folder "Z:${folder}")
  endif()
  set(file "${PROJECT_SOURCE_DIR}/Tests/Support/SourceFolder.cpp")
  target_sources(${target} PRIVATE "${file}")
  set_source_files_properties("${file}" PROPERTIES
    COMPILE_DEFINITIONS "OM_TEST_SOURCE=\"${folder}\"" SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

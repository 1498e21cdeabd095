include(GoogleTest)

# GoogleTest: the system's libraries on Linux, built from Debian's sources for the Windows target.
if(CMAKE_CROSSCOMPILING)
  set(OM_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory("${OM_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  set(OM_GTEST_LIBS gtest gtest_main)
else()
  find_package(GTest REQUIRED)
  set(OM_GTEST_LIBS GTest::gtest GTest::gtest_main)
endif()

# om_test_program(NAME DEPENDS ...): one test program per module, from every source under its folder.
function(om_test_program name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  om_target_settings(${name})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/Tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} ${OM_GTEST_LIBS})
  # Every test case is its own CTest test, so that `ctest -j` runs them in parallel and a failure
  # names its case. The list is read when CTest starts (through Wine for the Windows build).
  set(properties TIMEOUT 900)
  if(CMAKE_CROSSCOMPILING)
    list(APPEND properties ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES ${properties})
endfunction()

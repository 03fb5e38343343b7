include(GoogleTest)

# stunt_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable; every test case becomes its own CTest entry.
function(stunt_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/ScratchDataHome.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    STUNT_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    STUNT_ASSETS="${PROJECT_SOURCE_DIR}/assets")
  set(labels unit)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}" ENVIRONMENT "SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=2")
endfunction()

# Build speed: unity builds and precompiled headers (a clean build on two cores is what CI waits for).
#
# STUNT_UNITY_BUILD compiles each library's and program's files in batches of STUNT_UNITY_BATCH
# (one translation unit per batch). Names in anonymous namespaces are then shared by the files of a
# batch, so each file's helpers have names of their own; a file that cannot share is listed with
# stunt_unity_skip(). STUNT_PCH precompiles the standard and outside headers that most files use
# (cmake/pch/): one header for the libraries, one for the other programs and one (with GoogleTest)
# for the test programs, each compiled once and reused by every target of its kind.
option(STUNT_UNITY_BUILD "Compile the files of each target in batches" ON)
set(STUNT_UNITY_BATCH 8 CACHE STRING "Files per batch of the unity build")
option(STUNT_PCH "Precompile the standard and outside headers once per kind of target" ON)

if(STUNT_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${STUNT_UNITY_BATCH})
  # A batch includes its files as headers, and GCC warns of a test fixture in an anonymous
  # namespace only in a header (the same code is silent as a file of its own).
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # With a batch's files inlined into each other, GCC 12 reports out-of-bounds copies inside
    # std::string that cannot happen, as with -Wrestrict (CMakeLists.txt); a build with STUNT_UNITY_BUILD=OFF
    # still reports them (and the sanitizer build checks every copy).
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-stringop-overflow> $<$<COMPILE_LANGUAGE:CXX>:-Wno-array-bounds>)
  endif()
endif()
if(STUNT_PCH)
  # A precompiled header that the compiler cannot use (other flags) is a warning, not a slow build.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Winvalid-pch>)
  # SDL's compile flags define _REENTRANT, which glibc's <features.h> tests: a header precompiled
  # without it does not serve SDL's users. Every file gets it (glibc has long needed nothing from
  # it, and in C++ it changes nothing: g++ already asks for POSIX.1-2008 and more).
  add_compile_definitions(_REENTRANT)
  # ccache keeps files compiled with a precompiled header only when told to trust its macros and
  # time stamps (the header itself is part of what it hashes).
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
    set(sloppiness pch_defines,time_macros)
    if(DEFINED ENV{CCACHE_SLOPPINESS})
      set(sloppiness "$ENV{CCACHE_SLOPPINESS},${sloppiness}")
    endif()
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=${sloppiness} ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()

# stunt_unity_skip(<files...>): files compiled on their own in a unity build.
function(stunt_unity_skip)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

function(_stunt_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _stunt_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# stunt_use_precompiled_headers(): called once, after every target is defined.
function(stunt_use_precompiled_headers)
  if(NOT STUNT_PCH)
    return()
  endif()
  _stunt_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(dir ${PROJECT_BINARY_DIR}/pch)
  file(WRITE ${dir}/library.cpp.in "// The precompiled headers' own translation unit.\n")
  file(WRITE ${dir}/program.cpp.in "// The precompiled headers' own translation unit.\nint main() { return 0; }\n")
  configure_file(${dir}/library.cpp.in ${dir}/library.cpp COPYONLY)
  configure_file(${dir}/program.cpp.in ${dir}/program.cpp COPYONLY)
  # Libraries are compiled as position-independent code, programs as position-independent
  # executables: a precompiled header serves one of the two.
  add_library(stunt_pch_library STATIC ${dir}/library.cpp)
  add_executable(stunt_pch_program ${dir}/program.cpp)
  set(programs stunt_pch_program)
  set(deps nlohmann_json::nlohmann_json fmt::fmt)
  target_link_libraries(stunt_pch_library PRIVATE ${deps})
  target_precompile_headers(stunt_pch_library PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch/Library.h)
  target_link_libraries(stunt_pch_program PRIVATE ${deps})
  target_precompile_headers(stunt_pch_program PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch/Library.h)
  if(TARGET GTest::gtest)
    add_executable(stunt_pch_test ${dir}/program.cpp)
    target_link_libraries(stunt_pch_test PRIVATE ${deps} GTest::gtest GTest::gmock)
    target_precompile_headers(stunt_pch_test PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch/Test.h)
    list(APPEND programs stunt_pch_test)
  endif()
  set_target_properties(stunt_pch_library ${programs} PROPERTIES UNITY_BUILD OFF EXCLUDE_FROM_ALL ON)

  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(imported OR NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(type STREQUAL "EXECUTABLE" AND TARGET stunt_pch_test AND "GTest::gtest" IN_LIST libs)
      set(from stunt_pch_test)
    elseif(type STREQUAL "EXECUTABLE")
      set(from stunt_pch_program)
    else()
      set(from stunt_pch_library)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${from})
    # The precompiled headers include these libraries' headers: their flags (FMT_SHARED) too.
    target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json fmt::fmt)
  endforeach()
endfunction()

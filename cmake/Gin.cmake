# Shared build settings and the helpers that give every source folder one library target,
# one test executable (tests/<folder>) and nothing else.

get_filename_component(GIN_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. REALPATH)

add_library(gin_options INTERFACE)
target_compile_options(gin_options INTERFACE -Wall -Wextra)
# Warnings stop the build only when asked (the checks do); a user's build never fails on a
# warning that a newer compiler or another optimisation level brings.
if(GIN_WERROR)
  target_compile_options(gin_options INTERFACE -Werror)
endif()
target_include_directories(gin_options INTERFACE ${GIN_ROOT})
# Developer operations that rewrite saved counters (the steering layer's cheats) exist only in
# Debug builds; a release build has no code that could reach them.
target_compile_definitions(gin_options INTERFACE $<$<CONFIG:Debug>:GIN_DEVELOPER_OPERATIONS>)
# When optimising, GCC 12 reports false -Wrestrict, -Wstringop-overflow, -Wstringop-overread and
# -Warray-bounds findings inside the standard library's string concatenation and vector copies
# and inserts; they are not about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(gin_options INTERFACE -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread
                                               -Wno-array-bounds)
endif()
if(GIN_SANITIZE)
  # float-cast-overflow is not part of "undefined": a float too large for its integer is undefined
  # behaviour all the same.
  target_compile_options(gin_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                                               -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(gin_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
if(GIN_FUZZ)
  # Coverage with AddressSanitizer only: clang 14 fails to assemble some coroutines when
  # coverage and UndefinedBehaviorSanitizer are combined. The test build runs UBSan anyway.
  # float-cast-overflow alone combines with coverage, and finds a number read into a field too
  # small for it.
  target_compile_options(gin_options INTERFACE -fsanitize=fuzzer-no-link,address,float-cast-overflow
                                               -fno-sanitize-recover=float-cast-overflow)
  target_link_options(gin_options INTERFACE -fsanitize=address,float-cast-overflow)
endif()

# gin_library(<target> [RECURSE] [EXCLUDE <regex>] DEPS <targets...>)
# Builds every .cpp of the calling folder into <target>; an empty folder gives an interface target.
# EXCLUDE leaves out the sources, and the test sources, whose paths match (files that another
# target of the same folder builds).
function(gin_library target)
  cmake_parse_arguments(ARG "RECURSE" "EXCLUDE" "DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_link_libraries(${target} PUBLIC gin_options ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE gin_options ${ARG_DEPS})
  endif()

  # The folder's tests live in tests/<same relative path>. Tests sit above every layer: each test
  # executable may start the whole engine and drive it through its test driver (engine_testing),
  # which the product never links.
  file(RELATIVE_PATH rel ${GIN_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  set(test_dir ${GIN_ROOT}/tests/${rel})
  if(GIN_TESTS AND EXISTS ${test_dir})
    file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS ${test_dir}/*.cpp)
    if(ARG_EXCLUDE)
      list(FILTER tsrcs EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    if(tsrcs)
      add_executable(${target}_tests ${tsrcs})
      target_link_libraries(${target}_tests PRIVATE ${target} engine engine_testing GTest::gtest GTest::gmock GTest::gtest_main)
      target_include_directories(${target}_tests PRIVATE ${GIN_ROOT}/tests)
      target_compile_definitions(${target}_tests PRIVATE GIN_SOURCE_DIR="${GIN_ROOT}")
      gtest_discover_tests(${target}_tests DISCOVERY_MODE PRE_TEST
                           PROPERTIES ENVIRONMENT "GIN_SOURCE_DIR=${GIN_ROOT}")
    endif()
  endif()
endfunction()

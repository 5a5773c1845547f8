# Our core libraries register record classes and control and screen kinds from static
# initialisers; a plain static link would drop the objects nobody names. Every link to an rv_*
# library therefore takes the whole archive.
function(rv_link_deps target scope)
  set(deps)
  foreach(dep ${ARGN})
    set(archive OFF)
    if(dep MATCHES "^rv_" AND TARGET ${dep})
      get_target_property(type ${dep} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        set(archive ON)
      endif()
    endif()
    if(archive)
      list(APPEND deps "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      list(APPEND deps ${dep})
    endif()
  endforeach()
  target_link_libraries(${target} ${scope} ${deps})
endfunction()

# Precompiled headers (Clang only, RV_PCH): the toolkit's, GoogleTest's and the standard headers
# that a group of targets with the same compile options shares (the test programs; the windows'
# libraries) are parsed once per tree rather than once per batch, which saves about a fifth of a
# test batch's compile. GCC's, loaded whole by every batch, saved nothing over the batches alone.
# The window test programs have a batch or two each: a header of their own would cost what it
# saves. Off by default: Clang's options name the header by
# its absolute path, so objects built with it cannot be shared through the compiler cache with a
# checkout in another folder; CI turns it on where no cache serves the build.
set(RV_PCH_STANDARD <algorithm> <chrono> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
    <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string>
    <string_view> <thread> <utility> <vector>)
set(RV_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)
set(RV_PCH_WX <wx/wx.h> <wx/bookctrl.h> <wx/propgrid/propgrid.h> <wx/stc/stc.h>)
option(RV_PCH "Precompiled headers for the test programs and the windows' libraries (Clang)" OFF)

# rv_shared_pch(<target> <group> <headers...>): the group's first target builds the header, the
# others reuse it.
function(rv_shared_pch target group)
  if(NOT RV_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  get_property(owner GLOBAL PROPERTY RV_PCH_OWNER_${group})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY RV_PCH_OWNER_${group} ${target})
  endif()
endfunction()

# rv_core_library(<name> DEPS <libs...> [PACKAGES <pkg-config modules...>])
# Builds the core library rv_<name> from every source in the calling folder.
# Headers are named from the top of the tree ("foundation/xml_document.h"), found in the library's
# own include root (Layering.cmake).
function(rv_core_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder with headers only so far.
    add_library(rv_${name} INTERFACE)
    set(scope INTERFACE)
  else()
    add_library(rv_${name} STATIC ${sources})
    set(scope PUBLIC)
  endif()
  rv_link_deps(rv_${name} ${scope} ${ARG_DEPS})
  target_compile_definitions(rv_${name} ${scope} RV_VERSION="${PROJECT_VERSION}")
  rv_layer_register(rv_${name} core ${ARG_DEPS})
endfunction()

# rv_add_ui_subdirectory(<dir>): a folder of windows or window tests, left out of trees built
# without windows (RV_BUILD_UI off).
macro(rv_add_ui_subdirectory dir)
  if(RV_BUILD_UI)
    add_subdirectory(${dir})
  endif()
endmacro()

# rv_wx: wxWidgets 3.2 (GTK 3) with the parts the windows use. Only *_ui libraries, the UI tests
# and the app link it.
function(rv_find_wx)
  if(TARGET rv_wx)
    return()
  endif()
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS stc propgrid aui html adv core base)
  add_library(rv_wx INTERFACE IMPORTED GLOBAL)
  target_include_directories(rv_wx INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(rv_wx INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(rv_wx INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(rv_wx INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

# rv_ui_library(<name> DEPS <libs...>)
# Builds rv_<name>_ui, the windows of a subsystem, from every source in the calling folder.
function(rv_ui_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  rv_find_wx()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder with headers only so far.
    add_library(rv_${name}_ui INTERFACE)
    set(scope INTERFACE)
  else()
    add_library(rv_${name}_ui STATIC ${sources})
    set(scope PUBLIC)
    # Linked into the program's windows module (see app/).
    set_target_properties(rv_${name}_ui PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  rv_link_deps(rv_${name}_ui ${scope} ${ARG_DEPS})
  target_link_libraries(rv_${name}_ui ${scope} rv_wx)
  if(sources)
    rv_shared_pch(rv_${name}_ui ui_library ${RV_PCH_WX} ${RV_PCH_STANDARD})
  endif()
  rv_layer_register(rv_${name}_ui ui ${ARG_DEPS})
endfunction()

# rv_test_paths(<target>)
# Writes "<program>.paths" beside a test program: the source tree, the suite's data folder and the
# keys added with rv_add_test_path, read at run time (tests/support/test_paths.h) so that no
# absolute path is compiled into a test object and a compiler cache serves checkouts in other
# folders.
function(rv_test_paths target)
  set(extra "$<TARGET_GENEX_EVAL:${target},$<TARGET_PROPERTY:${target},RV_TEST_PATHS>>")
  file(GENERATE OUTPUT "$<TARGET_FILE:${target}>.paths"
       CONTENT "source=${PROJECT_SOURCE_DIR}\ndata=${CMAKE_CURRENT_SOURCE_DIR}/data\n$<$<BOOL:${extra}>:$<JOIN:${extra},\n>\n>")
endfunction()

# rv_add_test_path(<target> <key> <path>): one more key of the program's ".paths" file.
function(rv_add_test_path target key path)
  set_property(TARGET ${target} APPEND PROPERTY RV_TEST_PATHS "${key}=${path}")
endfunction()

# rv_test_optimisation(<target>): test programs' own sources are not optimised; the libraries
# they test keep the build's options. Optimising test code costs about a third of its compile
# time (more under clang's instrumented optimiser), while the programs' run time lies in the
# libraries and in the windows' event loops. In a tree that also builds the fuzz targets, test code
# leaves out the fuzzers' coverage feedback, which no fuzz target links and which cost a quarter
# of a test batch's compile besides slowing the tests.
function(rv_test_optimisation target)
  target_compile_options(${target} PRIVATE -O0)
  if(RV_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endfunction()

# Unoptimised, a test batch's time goes mostly in parsing the headers its files share: batches twice
# the libraries' size take a fifth less of a test program's compile.
function(rv_test_batches target)
  math(EXPR batch "${CMAKE_UNITY_BUILD_BATCH_SIZE} * 2")
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${batch})
endfunction()

# rv_test_suite(<name> LABEL <label> DEPS <libs...>)
# One GoogleTest executable per subsystem, built from every test source in the calling folder.
function(rv_test_suite name)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return() # a subsystem without tests yet
  endif()
  add_executable(${name} ${sources})
  rv_link_deps(${name} PRIVATE ${ARG_DEPS} rv_test_support rv_test_main)
  rv_test_optimisation(${name})
  rv_test_batches(${name})
  rv_shared_pch(${name} test ${RV_PCH_GTEST} ${RV_PCH_STANDARD})
  rv_test_paths(${name})
  if(RV_TEST_SHARDS GREATER 0)
    rv_add_test_shards(${name} ${ARG_LABEL})
  else()
    gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL} SKIP_RETURN_CODE 77 DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# rv_add_test_shards(<program> <label>): the program as RV_TEST_SHARDS tests, each running its
# share of the program's tests in one process (GoogleTest's sharding). Starting a sanitized test
# program costs about half a second of CPU, which over some 1,500 one-test processes outweighed the
# tests themselves; CI therefore runs shards, while a developer's tree keeps one test per test.
# A shard whose tests passed but some skipped exits with 77 (tests/support/test_run_result.h) and is
# reported as skipped; a pattern matched in its output would also take a failing shard for skipped.
function(rv_add_test_shards name label)
  math(EXPR last "${RV_TEST_SHARDS} - 1")
  foreach(index RANGE ${last})
    add_test(NAME ${name}/shard${index} COMMAND ${name} --gtest_brief=1
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name}/shard${index} PROPERTIES LABELS ${label} SKIP_RETURN_CODE 77
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${RV_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# rv_ui_test_suite(<name> [PARTS <filter>...] DEPS <libs...>)
# One GoogleTest program of windows per subsystem (label "ui", and the program's name so that a run
# can pick its tests), each test under an Xvfb server of its own on a display the server picks
# (scripts/with-x-server.sh), so it runs where there is no screen. Each PARTS filter (GoogleTest's, e.g.
# "SessionImportTest.*") is a test of its own, so that a program of a few long tests keeps two
# cores busy; the program's other tests run together. In a ThreadSanitizer tree the window tests
# read the toolkit's suppressions.
function(rv_ui_test_suite name)
  cmake_parse_arguments(ARG "" "" "PARTS;DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  rv_link_deps(${name} PRIVATE ${ARG_DEPS} rv_ui_test_harness)
  rv_test_optimisation(${name})
  rv_test_batches(${name})
  rv_test_paths(${name})
  find_program(XVFB Xvfb REQUIRED)
  set(xvfb ${PROJECT_SOURCE_DIR}/scripts/with-x-server.sh 1280x1024x24)
  set(environment "")
  if(RV_TSAN)
    set(environment "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitize/tsan_gtk.supp:halt_on_error=1:second_deadlock_stack=1")
  endif()
  # The tests run as several ctest tests: a program's window sweep (its tests' names hold
  # "WindowSweep" and end in their shard number) as two of its own, each part, and the rest.
  set(tests "")
  set(filters "")
  set(rest "")
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/window_sweep_test.cpp)
    list(APPEND tests ${name}/sweep0 ${name}/sweep1)
    list(APPEND filters "*WindowSweep*/0" "*WindowSweep*/1")
    list(APPEND rest "*WindowSweep*")
  endif()
  set(index 0)
  foreach(part ${ARG_PARTS})
    list(APPEND tests ${name}/part${index})
    list(APPEND filters "${part}")
    list(APPEND rest "${part}")
    math(EXPR index "${index} + 1")
  endforeach()
  list(APPEND tests ${name})
  if(rest)
    list(JOIN rest ":" rest)
    list(APPEND filters "-${rest}")
  else()
    list(APPEND filters "*")
  endif()
  # The sweeps run on the smallest screen the program is made for, where every dialog must show
  # whole with its buttons.
  set(small_xvfb ${PROJECT_SOURCE_DIR}/scripts/with-x-server.sh 1366x768x24)
  # A window test lasts longer than most shards of the other programs: given a cost, a parallel
  # run without timings of its own yet (CI's clean tree) starts the window tests first, rather
  # than leaving one to run alone at the end.
  foreach(test filter IN ZIP_LISTS tests filters)
    if(test MATCHES "/sweep[0-9]$")
      add_test(NAME ${test} COMMAND ${small_xvfb} $<TARGET_FILE:${name}> --gtest_filter=${filter})
    else()
      add_test(NAME ${test} COMMAND ${xvfb} $<TARGET_FILE:${name}> --gtest_filter=${filter})
    endif()
    set_tests_properties(${test} PROPERTIES LABELS "ui;${name}" TIMEOUT 600 COST 60 SKIP_RETURN_CODE 77
                         ENVIRONMENT "${environment}")
  endforeach()
endfunction()

# rv_fuzzer(<name> <source> DEPS <libs...>): a libFuzzer target fuzz_<name>.
function(rv_fuzzer name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(fuzz_${name} ${source})
  rv_link_deps(fuzz_${name} PRIVATE ${ARG_DEPS} rv_test_support)
  # Targets that need the shipped data files copy them from the source tree.
  rv_test_paths(fuzz_${name})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers fuzz_${name})
endfunction()

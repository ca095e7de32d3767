# One static library per folder; includes are written from the repository
# root ("rtl/Strings.h"), so every library exports the root.

# Compiling a folder's sources a batch at a time parses the headers they
# share (Qt's above all) once per batch instead of once per source, which
# is most of a clean build's time. The batches include the sources by their
# path from the repository root, so that a build in another clone of the
# same commit hashes the same and a compiler cache serves it.
option(FATHOMIX_UNITY "Compile each library's and test program's sources in batches" ON)
# Each batch parses the shared headers again before its own code (twelve
# seconds of a grid test batch), so fewer, larger batches build sooner; at
# 64 sources only the largest folders are split.
set(FATHOMIX_UNITY_BATCH 64 CACHE STRING "Sources per batch when FATHOMIX_UNITY is on")
if(FATHOMIX_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A source's own file-local types are "from another file" once a batch
  # includes it, which this warning does not allow for.
  add_compile_options(-Wno-subobject-linkage)
endif()

# Sets <out> to the option that links with lld or gold, whichever the
# compiler can use first, or to nothing. Each test program is a static link
# of its library's whole tree, and the default linker takes four times as
# long over it as either.
include(CheckLinkerFlag)
function(fathomix_fast_linker out)
  foreach(linker lld gold)
    check_linker_flag(CXX "-fuse-ld=${linker}" FATHOMIX_LINKER_${linker})
    if(FATHOMIX_LINKER_${linker})
      set(${out} "-fuse-ld=${linker}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Sets <out> to what to compile for <sources>: the sources themselves, or
# the batch files that include them. Sources named in SEPARATE (file names)
# are compiled on their own: those whose system headers cannot meet the
# others' in one translation unit.
function(fathomix_batches out tag)
  cmake_parse_arguments(A "" "" "SOURCES;SEPARATE" ${ARGN})
  set(srcs ${A_SOURCES})
  list(LENGTH srcs count)
  if(NOT FATHOMIX_UNITY OR count LESS 2)
    set(${out} ${srcs} PARENT_SCOPE)
    return()
  endif()
  list(SORT srcs)
  set(result "")
  foreach(src IN LISTS srcs)
    get_filename_component(base "${src}" NAME)
    if(base IN_LIST A_SEPARATE)
      list(APPEND result "${src}")
      list(REMOVE_ITEM srcs "${src}")
    endif()
  endforeach()
  set(batch 0)
  set(in_batch 0)
  set(content "")
  foreach(src IN LISTS srcs)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${src}")
    string(APPEND content "#include \"${rel}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL FATHOMIX_UNITY_BATCH)
      set(file "${CMAKE_CURRENT_BINARY_DIR}/batches/${tag}_${batch}.cpp")
      file(CONFIGURE OUTPUT "${file}" CONTENT "${content}" @ONLY)
      list(APPEND result "${file}")
      math(EXPR batch "${batch} + 1")
      set(in_batch 0)
      set(content "")
    endif()
  endforeach()
  if(in_batch GREATER 0)
    set(file "${CMAKE_CURRENT_BINARY_DIR}/batches/${tag}_${batch}.cpp")
    file(CONFIGURE OUTPUT "${file}" CONTENT "${content}" @ONLY)
    list(APPEND result "${file}")
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The fuzz build (fuzz/CMakeLists.txt) compiles with the sanitizers only the
# code its targets feed: FATHOMIX_INSTRUMENT names whole libraries or single
# sources (paths from the repository root), which are compiled with
# FATHOMIX_INSTRUMENT_OPTIONS; the rest of a library is compiled plain, in
# batches of its own, so that no batch mixes the two. Outside the fuzz build
# the list is empty and a library is its folder's sources as they are.
function(fathomix_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;SEPARATE" ${ARGN})
  if(A_SOURCES)
    set(plain "")
    set(instrumented "")
    foreach(src IN LISTS A_SOURCES)
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${src}")
      if(name IN_LIST FATHOMIX_INSTRUMENT OR rel IN_LIST FATHOMIX_INSTRUMENT)
        list(APPEND instrumented "${src}")
      else()
        list(APPEND plain "${src}")
      endif()
    endforeach()
    fathomix_batches(compiled ${name} SOURCES ${plain} SEPARATE ${A_SEPARATE})
    if(instrumented)
      fathomix_batches(compiled_instrumented ${name}_instrumented SOURCES ${instrumented} SEPARATE ${A_SEPARATE})
      set_source_files_properties(${compiled_instrumented} PROPERTIES COMPILE_OPTIONS "${FATHOMIX_INSTRUMENT_OPTIONS}")
      list(APPEND compiled ${compiled_instrumented})
    endif()
    add_library(${name} STATIC ${compiled})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# A dump program printing what a library computes, and a Python script
# working the same out with numpy or scipy from the rules and comparing:
# the executable DUMP built from check/SOURCE against LIBRARY, and the test
# NAME running SCRIPT (in check/) on the dump, offscreen, with ARGS after it.
function(fathomix_dump_check name)
  cmake_parse_arguments(ARG "" "DUMP;SOURCE;LIBRARY;SCRIPT;TIMEOUT" "ARGS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${ARG_DUMP} check/${ARG_SOURCE})
  target_link_libraries(${ARG_DUMP} PRIVATE ${ARG_LIBRARY})
  add_test(NAME ${name} COMMAND ${FATHOMIX_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/check/${ARG_SCRIPT}
                                $<TARGET_FILE:${ARG_DUMP}> ${ARG_ARGS})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

# Test code is mostly assertion macros: optimising it at all costs a third
# of its compile time, a quarter of a clean build, and buys nothing (the
# suite takes as long either way); the libraries under test keep their own
# optimisation. The sanitizer builds keep their -O1, under which
# unoptimised code would run slower still.
function(fathomix_test_code target)
  if(NOT (FATHOMIX_SANITIZE OR FATHOMIX_TSAN))
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# The fixtures of a folder's tests that other folders' tests use as well
# (SOURCES, full paths): one library, <name>_test_support, compiled once and
# linked by every test program that names one of them in TEST_SOURCES,
# instead of compiled again into each.
function(fathomix_test_support name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  fathomix_batches(compiled ${name}_test_support SOURCES ${A_SOURCES})
  add_library(${name}_test_support STATIC ${compiled})
  target_link_libraries(${name}_test_support PUBLIC ${name} ${A_DEPS} GTest::gtest)
  fathomix_test_code(${name}_test_support)
  foreach(src IN LISTS A_SOURCES)
    set_property(GLOBAL PROPERTY "FATHOMIX_TEST_SUPPORT:${src}" ${name}_test_support)
  endforeach()
endfunction()

# The tests of a library: one executable per library, run by CTest headless
# and under a fixed neutral locale (tests that need another locale set it).
# COST is about the seconds the program takes: CTest starts the costliest
# entries first. A fresh build folder has no timings of its own, and
# without it the longest programs, declared last, would start last and run
# alone at the end while the other processors wait.
function(fathomix_tests name)
  if(NOT FATHOMIX_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "TIMEOUT;COST" "SOURCES;DEPS;SEPARATE" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  # A fixture that another folder's tests build once is linked, not compiled
  # again.
  set(sources "")
  foreach(src IN LISTS A_SOURCES)
    get_property(support GLOBAL PROPERTY "FATHOMIX_TEST_SUPPORT:${src}")
    if(support)
      list(APPEND A_DEPS ${support})
    else()
      list(APPEND sources ${src})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES A_DEPS)
  set(A_SOURCES ${sources})
  if(FATHOMIX_SANITIZE OR FATHOMIX_TSAN)
    # The instrumented code runs several times slower.
    math(EXPR A_TIMEOUT "${A_TIMEOUT} * 4")
  endif()
  fathomix_batches(compiled ${name}_tests SOURCES ${A_SOURCES} SEPARATE ${A_SEPARATE})
  add_executable(${name}_tests ${compiled})
  target_link_libraries(${name}_tests PRIVATE ${name} ${A_DEPS} GTest::gtest GTest::gtest_main)
  fathomix_test_code(${name}_tests)
  fathomix_fast_linker(linker)
  target_link_options(${name}_tests PRIVATE ${linker})
  add_test(NAME ${name} COMMAND ${name}_tests)
  # The user's locale reaches some formats (spreadsheet date runs): the
  # tests run under one, whatever the machine's, and set others themselves.
  # The C library fills memory it frees with a pattern: a read through a
  # pointer to something freed (a page or a series gone while a dialog
  # waited) then meets garbage and fails the test, where it would often
  # find the old values still there and pass.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FATHOMIX_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data;MALLOC_PERTURB_=165"
    ENVIRONMENT_MODIFICATION "LANG=set:C.UTF-8;LC_ALL=unset:;LC_TIME=unset:;LC_NUMERIC=unset:"
    TIMEOUT ${A_TIMEOUT})
  if(A_COST)
    set_tests_properties(${name} PROPERTIES COST ${A_COST})
  endif()
endfunction()

# Runs the tests of <name>'s program that FILTER picks (a GoogleTest filter)
# as an entry of their own, <name>_<entry>, or as SHARDS entries,
# <name>_<entry>_<i>, each a share of them (GoogleTest's sharding: every
# test in exactly one share), and leaves them out of the program's own
# entry. A long table then runs beside the rest, on as many processors as
# the machine has to spare, rows added later included.
function(fathomix_test_shards name entry)
  cmake_parse_arguments(A "" "FILTER;SHARDS;TIMEOUT;COST" "" ${ARGN})
  if(NOT FATHOMIX_TESTS)
    return()
  endif()
  # The program's own entry runs what no shard of any table takes.
  get_test_property(${name} ENVIRONMENT environment)
  list(FILTER environment EXCLUDE REGEX "^GTEST_FILTER=")
  get_property(taken GLOBAL PROPERTY FATHOMIX_SHARDED:${name})
  list(APPEND taken ${A_FILTER})
  set_property(GLOBAL PROPERTY FATHOMIX_SHARDED:${name} ${taken})
  list(JOIN taken ":" taken)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment};GTEST_FILTER=-${taken}")
  get_test_property(${name} ENVIRONMENT_MODIFICATION modification)
  get_test_property(${name} TIMEOUT timeout)
  if(A_TIMEOUT)
    set(timeout ${A_TIMEOUT})
  endif()
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  math(EXPR last "${A_SHARDS} - 1")
  foreach(shard RANGE ${last})
    if(A_SHARDS EQUAL 1)
      set(test ${name}_${entry})
      set(share "")
    else()
      set(test ${name}_${entry}_${shard})
      set(share ";GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endif()
    add_test(NAME ${test} COMMAND ${name}_tests)
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "${environment};GTEST_FILTER=${A_FILTER}${share}"
      ENVIRONMENT_MODIFICATION "${modification}"
      TIMEOUT ${timeout})
    if(A_COST)
      set_tests_properties(${test} PROPERTIES COST ${A_COST})
    endif()
  endforeach()
endfunction()

# A library folder: every .cpp of the folder is the library, every .cpp of
# tests/ its test executable. TEST_SOURCES adds fixtures that live beside
# another folder's tests (paths from the repository root). TEST_SUPPORT
# names the fixtures of tests/ (file names) that other folders' tests use:
# they are compiled once, into <name>_test_support. SEPARATE names sources
# (of the folder or its tests) compiled on their own. COST, about the
# seconds its tests take, is given where they take long.
function(fathomix_folder name)
  cmake_parse_arguments(A "" "TIMEOUT;COST" "DEPS;TEST_DEPS;TEST_SOURCES;TEST_SUPPORT;SEPARATE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  fathomix_library(${name} SOURCES ${srcs} DEPS ${A_DEPS} SEPARATE ${A_SEPARATE})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tests)
    if(A_TEST_SUPPORT AND FATHOMIX_TESTS)
      list(TRANSFORM A_TEST_SUPPORT PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/tests/")
      list(REMOVE_ITEM tests ${A_TEST_SUPPORT})
      # What the fixtures use of other folders' fixtures comes with them.
      set(support_deps ${A_TEST_DEPS})
      foreach(src IN LISTS A_TEST_SOURCES)
        get_property(support GLOBAL PROPERTY "FATHOMIX_TEST_SUPPORT:${PROJECT_SOURCE_DIR}/${src}")
        list(APPEND support_deps ${support})
      endforeach()
      fathomix_test_support(${name} SOURCES ${A_TEST_SUPPORT} DEPS ${support_deps})
      list(APPEND A_TEST_DEPS ${name}_test_support)
    endif()
    list(TRANSFORM A_TEST_SOURCES PREPEND "${PROJECT_SOURCE_DIR}/")
    fathomix_tests(${name} SOURCES ${tests} ${A_TEST_SOURCES} DEPS ${A_TEST_DEPS} SEPARATE ${A_SEPARATE}
                   TIMEOUT ${A_TIMEOUT} COST ${A_COST})
  endif()
endfunction()

# The thread-sanitizer build: every program of the tree (tests included)
# gets the clone hook that keeps the sanitizer's records whole when Qt starts
# a child process (cmake/tsan/clone.cpp).
function(fathomix_tsan_programs)
  set(dirs "${PROJECT_SOURCE_DIR}")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/tsan/clone.cpp")
        target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
      endif()
    endforeach()
  endwhile()
endfunction()

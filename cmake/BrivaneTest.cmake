# brivane_test(<name> [APPLICATION] [THREADS] SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable, run by CTest on Qt's offscreen platform with a time limit. With
# APPLICATION its tests run inside the program's application object (tests/support). THREADS marks
# the tests that meet threads of our own (a log file's write): they also run under ThreadSanitizer,
# with the CTest label "threads", and the target thread_tests builds them.
function(brivane_test name)
  cmake_parse_arguments(T "APPLICATION;THREADS" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_APPLICATION)
    set(main brivane_test_application_main)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock ${main})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BRIVANE_BIN_DIR})
  target_compile_definitions(${name} PRIVATE
    BRIVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BRIVANE_BIN_DIR="${BRIVANE_BIN_DIR}"
    BRIVANE_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    DEBIAN_PYTHON="${DEBIAN_PYTHON}")
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${BRIVANE_SANITIZER_ENV};${T_ENV}")
  if(T_THREADS)
    set_tests_properties(${name} PROPERTIES LABELS threads)
    if(NOT TARGET thread_tests)
      add_custom_target(thread_tests)
    endif()
    add_dependencies(thread_tests ${name})
  endif()
endfunction()

# brivane_bench(<name> [APPLICATION] SOURCES <files...> LIBS <targets...>): a Google Benchmark
# program, never run by CTest. With APPLICATION it runs inside the program's application object.
function(brivane_bench name)
  cmake_parse_arguments(B "APPLICATION" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  if(B_APPLICATION)
    set(main brivane_bench_application_main)
  else()
    set(main benchmark::benchmark_main)
  endif()
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark ${main})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  set_property(GLOBAL APPEND PROPERTY BRIVANE_BENCHMARKS ${name})
endfunction()

macro(brivane_add_if_present dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endmacro()

# BRIVANE_SANITIZE: every target with AddressSanitizer and UndefinedBehaviorSanitizer; undefined
# behaviour halts the program like a memory fault does.
# BRIVANE_SANITIZE_THREAD (clang): every target with ThreadSanitizer, for the tests that meet the
# threads of our own (brivane_test THREADS; the target thread_tests builds them); a data race
# halts the test like a memory fault does.
# BRIVANE_FUZZ (clang only): coverage for libFuzzer in every target, and the harnesses in fuzz/.
option(BRIVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(BRIVANE_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)
option(BRIVANE_FUZZ "Build the libFuzzer harnesses in fuzz/ (needs clang)" OFF)

# Shared libraries resolve every symbol when they are linked. Sanitized ones cannot: their runtime
# comes with the program that loads them.
set(BRIVANE_NO_UNDEFINED -Wl,--no-undefined)

# What every sanitized run needs in its environment: leaks are errors, except those of the
# third-party libraries named in tests/lsan.supp. CTest sets it for each test; build-asan/sanitizer.env
# holds it for runs by hand (scripts/fuzz).
set(BRIVANE_SANITIZER_ENV "")

if(BRIVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  set(BRIVANE_NO_UNDEFINED "")
  set(BRIVANE_SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
endif()

if(BRIVANE_SANITIZE_THREAD)
  if(BRIVANE_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer and AddressSanitizer need build trees of their own")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  set(BRIVANE_NO_UNDEFINED "")
  set(BRIVANE_SANITIZER_ENV
    "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${CMAKE_SOURCE_DIR}/tests/tsan.supp")
endif()

if(BRIVANE_SANITIZER_ENV)
  list(TRANSFORM BRIVANE_SANITIZER_ENV PREPEND "export " OUTPUT_VARIABLE exports)
  list(JOIN exports "\n" exports)
  file(WRITE ${CMAKE_BINARY_DIR}/sanitizer.env "${exports}\n")
endif()

if(BRIVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BRIVANE_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

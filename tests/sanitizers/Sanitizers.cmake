# Run-time settings of the sanitized tests (GRALLOW_SANITIZE), so that plain ctest in the build
# folder runs them right. Every report ends the process with status 23, which no test expects
# (errors.sh expects the game's own 1); leaks inside system libraries are suppressed by library.

set(GRALLOW_SANITIZER_DIR ${CMAKE_CURRENT_LIST_DIR})

# KeepLoaded.c is preloaded into every test process, so that Mesa's driver stays mapped to the
# end. It is built without the sanitizers: the end-to-end scripts' own tools load it too.
add_library(grallow_keep_loaded SHARED ${GRALLOW_SANITIZER_DIR}/KeepLoaded.c)
set_target_properties(grallow_keep_loaded PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra" LINK_OPTIONS ""
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/sanitizers)

# intercept_tls_get_addr=0: the runtime of this clang (14) takes a dynamic TLS block that malloc
# happens to place at a certain offset in its page for one with the header of glibc before 2.25,
# reads its range from the words before it, and the leak check's tracer dies on that range in the
# at-exit check ("Tracer caught signal 11", status 23) as often as the heap's layout makes it
# (docs/conventions.md). Mesa's and OpenAL's dynamic TLS then goes unscanned; no leak of ours
# relies on it.
set(asan_options exitcode=23 detect_stack_use_after_return=1 check_initialization_order=1
    strict_init_order=1 intercept_tls_get_addr=0)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # gcc links the runtime as a shared library, and the preloaded library comes before it.
  list(APPEND asan_options verify_asan_link_order=0)
endif()
list(JOIN asan_options : asan_options)
set(GRALLOW_SANITIZER_ENVIRONMENT
  "ASAN_OPTIONS=${asan_options}"
  "LSAN_OPTIONS=suppressions=${GRALLOW_SANITIZER_DIR}/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=23"
  "LD_PRELOAD=${CMAKE_BINARY_DIR}/sanitizers/libgrallow_keep_loaded.so")

# grallow_sanitize_tests(NAME...): the settings on tests added with add_test in the calling folder.
function(grallow_sanitize_tests)
  set_tests_properties(${ARGN} PROPERTIES ENVIRONMENT "${GRALLOW_SANITIZER_ENVIRONMENT}")
endfunction()

# grallow_sanitize_wayland_tests(NAME...): the same, with SDL's leaks under Wayland suppressed too
# (lsan-wayland.supp added to lsan.supp: LeakSanitizer reads one file).
function(grallow_sanitize_wayland_tests)
  set(supp ${CMAKE_BINARY_DIR}/sanitizers/lsan-wayland.supp)
  file(READ ${GRALLOW_SANITIZER_DIR}/lsan.supp general)
  file(READ ${GRALLOW_SANITIZER_DIR}/lsan-wayland.supp wayland)
  file(WRITE ${supp} "${general}\n${wayland}")
  string(REPLACE "${GRALLOW_SANITIZER_DIR}/lsan.supp" "${supp}" environment "${GRALLOW_SANITIZER_ENVIRONMENT}")
  set_tests_properties(${ARGN} PROPERTIES ENVIRONMENT "${environment}")
endfunction()

# grallow_sanitize_discovered_tests(TARGET...): the same for the tests gtest_discover_tests finds
# in each TARGET. Those exist only when ctest runs, so a script included after the discovery's
# own sets them, through the list of names the discovery leaves in <TARGET>_TESTS. Call it after
# the targets' gtest_discover_tests.
function(grallow_sanitize_discovered_tests)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/sanitizer_environment.cmake)
  file(WRITE ${script} "")
  foreach(target ${ARGN})
    file(APPEND ${script}
      "if(${target}_TESTS)\n"
      "  set_tests_properties(\${${target}_TESTS} PROPERTIES\n"
      "                       ENVIRONMENT [==[${GRALLOW_SANITIZER_ENVIRONMENT}]==])\n"
      "endif()\n")
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

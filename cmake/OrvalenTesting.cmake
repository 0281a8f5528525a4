# orvalen_add_test(NAME SOURCES <files...> LIBS <targets...> [ENV <VAR=value...>])
# One executable per folder of tests, sharing the test main of tests/support
# (one QApplication, offscreen platform). Each executable is one CTest test.
function(orvalen_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE orvalen_test_support ${T_LIBS} GTest::gtest)
  # Tests load the language libraries and run the command-line tool from the same bin folder.
  add_dependencies(${name} orvalen_languages krptool)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;${T_ENV}")
endfunction()

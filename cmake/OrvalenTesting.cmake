# orvalen_add_test(NAME [WIDGETS] SOURCES <files...> LIBS <targets...> [ENV <VAR=value...>])
# One executable per folder of tests, sharing the test main of tests/support (one application on
# the offscreen platform). Without WIDGETS the executable gets a QGuiApplication and no Qt Widgets,
# so the libraries below the window are tested as they are used without one. Every GoogleTest test
# is its own CTest test, named <folder>.<Suite>.<Test>.
include(GoogleTest)

function(orvalen_add_test name)
  cmake_parse_arguments(T "WIDGETS" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_WIDGETS)
    target_link_libraries(${name} PRIVATE orvalen_test_support_widgets orvalen_test_main_widgets)
  else()
    target_link_libraries(${name} PRIVATE orvalen_test_support orvalen_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest)
  # Tests load the language libraries and run the command-line tool from the same bin folder.
  add_dependencies(${name} orvalen_languages krptool)

  # Listed when CTest starts rather than after each link, so building never runs a test binary.
  # Listing starts no application (see TestMain.cpp).
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  gtest_discover_tests(${name}
    TEST_PREFIX "${folder}."
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    NO_PRETTY_VALUES
    TEST_LIST ${name}_TESTS)

  # The environment goes on through a script of our own: gtest_discover_tests splits a list
  # value given in PROPERTIES, so ENVIRONMENT would keep only its first variable.
  set(environment "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;${T_ENV}")
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${script} "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${environment}]==])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

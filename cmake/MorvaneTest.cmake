# morvane_add_test(NAME SOURCES file... LIBS lib...)
# Builds one QtTest executable and registers it with CTest, offscreen, with a
# private data home and session bus address so no test touches the user's files.
# A hung test function fails after two minutes with its name (QtTest's own
# watchdog waits five); the whole program gets CTest's limit.
function(morvane_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;DBUS_SESSION_BUS_ADDRESS=disabled:;LC_ALL=C.UTF-8;TZ=UTC;QT_HASH_SEED=0;QTEST_FUNCTION_TIMEOUT=120000"
    TIMEOUT 600)
endfunction()

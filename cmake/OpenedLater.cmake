# C libraries the program opens when a feature first needs them, not at start-up:
# the target compiles against the headers and learns the soname as a definition.
function(morvane_open_later target prefix define)
  list(GET ${prefix}_LINK_LIBRARIES 0 library)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  string(REGEX MATCH "SONAME +([^ \n]+)" found "${dump}")
  if(failed OR NOT found)
    message(FATAL_ERROR "No soname found in ${library}")
  endif()
  target_include_directories(${target} PRIVATE ${${prefix}_INCLUDE_DIRS})
  target_compile_definitions(${target} PRIVATE ${define}="${CMAKE_MATCH_1}")
  set_property(GLOBAL APPEND PROPERTY MORVANE_OPENED_LATER ${CMAKE_MATCH_1})
endfunction()

# morvane_add_subsystem(NAME LINKS lib... [EXCLUDE file...])
# One static library per folder (src/<name> for logic, src/<name>/widgets for its widgets), from the source files in it.
function(morvane_add_subsystem name)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(file ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  add_library(morvane_${name} STATIC ${sources})
  target_include_directories(morvane_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(morvane_${name} PUBLIC ${ARG_LINKS})
  add_dependencies(morvane_${name} check_layers)
endfunction()

# Installs the program as a desktop application and packs it as a Debian package:
#   cmake --install build --prefix /usr        (DESTDIR honoured)
#   cd build && cpack -G DEB
include(GNUInstallDirs)

set(MORVANE_APP_ID org.quendry.Morvane)
set(data ${PROJECT_SOURCE_DIR}/data)

install(FILES ${data}/${MORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data}/${MORVANE_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
# The release date is the newest changelog entry's, so building twice gives the same file.
file(STRINGS ${data}/debian/changelog signature REGEX "^ -- .*  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ " LIMIT_COUNT 1)
string(REGEX REPLACE "^.*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) .*$" "\\3;\\2;\\1" release "${signature}")
list(GET release 0 release_year)
list(GET release 1 release_month)
list(GET release 2 release_day)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${release_month} release_month)
math(EXPR release_month "${release_month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${release_month}" digits)
if(digits EQUAL 1)
  set(release_month 0${release_month})
endif()
string(LENGTH "${release_day}" digits)
if(digits EQUAL 1)
  set(release_day 0${release_day})
endif()
set(MORVANE_RELEASE_DATE ${release_year}-${release_month}-${release_day})
configure_file(${data}/${MORVANE_APP_ID}.metainfo.xml.in ${PROJECT_BINARY_DIR}/${MORVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${MORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${data}/icons/scalable/${MORVANE_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${data}/icons/${size}/${MORVANE_APP_ID}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian wants the copyright and a compressed changelog beside every package.
set(changelog ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
                   COMMAND sh -c "gzip -9n < '${data}/debian/changelog' > '${changelog}'"
                   DEPENDS ${data}/debian/changelog VERBATIM)
add_custom_target(morvane_changelog ALL DEPENDS ${changelog})
install(FILES ${data}/debian/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/morvane)

# The manual page, compressed as Debian's tools expect.
set(manual ${PROJECT_BINARY_DIR}/morvane.1.gz)
add_custom_command(OUTPUT ${manual}
                   COMMAND sh -c "gzip -9n < '${data}/morvane.1' > '${manual}'"
                   DEPENDS ${data}/morvane.1 VERBATIM)
add_custom_target(morvane_manual ALL DEPENDS ${manual})
install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quendry)
set(CPACK_PACKAGE_CONTACT "Quendry <morvane@quendry.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal information manager: planner, tasks, diary, notes, finance")
# The synopsis above is the package's first description line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Morvane keeps one person's plans and records in one window: a month planner
 with repeating events and public holidays, a task list with subtasks, a diary
 with a page for every day, notes in tabs and a finance book with charts.
 Data stays in plain files in one folder, is saved as you go and backed up
 daily; events and tasks can be exchanged with other programs as iCalendar.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://morvane.quendry.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries opened later are no link dependency the package tools can see: "libzip.so.4" is in "libzip4".
get_property(opened_later GLOBAL PROPERTY MORVANE_OPENED_LATER)
set(later_packages)
foreach(soname ${opened_later})
  string(REGEX REPLACE "^(.*[^0-9])\\.so\\.([0-9]+)$" "\\1\\2" package "${soname}")
  string(REGEX REPLACE "^(.*[0-9])\\.so\\.([0-9]+)$" "\\1-\\2" package "${package}")
  list(APPEND later_packages ${package})
endforeach()
list(JOIN later_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-en-us | hunspell-dictionary")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)

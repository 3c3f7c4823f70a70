# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# What "make install" places besides the window, its desktop entry and its icon (which
# app/ installs): the command-line finder, the manual pages, the bash completion and the
# copyright notice. Included at the end of the top-level file, once the programs exist.
include(GNUInstallDirs)

set(KREVONA_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(KREVONA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/krevona-file-finder)

install(TARGETS krevona-find RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages carry the version and are installed compressed, as man-db expects.
set(KREVONA_MAN_PAGES krevona-find)
if(TARGET krevona-file-finder)
  list(APPEND KREVONA_MAN_PAGES krevona-file-finder)
endif()
set(KREVONA_MAN_FILES)
foreach(page IN LISTS KREVONA_MAN_PAGES)
  set(roff ${CMAKE_BINARY_DIR}/packaging/${page}.1)
  configure_file(${KREVONA_PACKAGING_DIR}/${page}.1.in ${roff} @ONLY)
  add_custom_command(OUTPUT ${roff}.gz
    COMMAND gzip -9 -n -k -f ${roff}
    DEPENDS ${roff}
    COMMENT "Compressing manual page ${page}.1"
    VERBATIM)
  list(APPEND KREVONA_MAN_FILES ${roff}.gz)
endforeach()
add_custom_target(krevona_man_pages ALL DEPENDS ${KREVONA_MAN_FILES})
install(FILES ${KREVONA_MAN_FILES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${KREVONA_PACKAGING_DIR}/krevona-find.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME krevona-find)
install(FILES ${KREVONA_PACKAGING_DIR}/copyright DESTINATION ${KREVONA_DOC_DIR})

# A Debian changelog of one entry, this version, compressed as Debian's documentation is.
# The version has no Debian revision, so the package is native and the file is changelog.gz.
set(KREVONA_MAINTAINER
    "Krevona File Finder maintainers <maintainers@users.noreply.c-seed-43ab471f.example>"
    CACHE STRING "Maintainer of the Debian package (its control file and changelog)")
if(KREVONA_VERSION STREQUAL PROJECT_VERSION)
  set(KREVONA_CHANGE "Release ${PROJECT_VERSION}.")
else()
  set(KREVONA_CHANGE
      "Development build of ${PROJECT_VERSION} from git; its version names the commit.")
endif()
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog)
file(CONFIGURE OUTPUT ${changelog} CONTENT [[
krevona-file-finder (@KREVONA_VERSION@) unstable; urgency=medium

  * @KREVONA_CHANGE@

 -- @KREVONA_MAINTAINER@  @KREVONA_VERSION_DATE@
]] @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND gzip -9 -n -k -f ${changelog}
  DEPENDS ${changelog}
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(krevona_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${KREVONA_DOC_DIR})

# The window's AppStream metainfo, for software centres, with this version as its release.
if(TARGET krevona-file-finder)
  set(KREVONA_METAINFO
      ${CMAKE_BINARY_DIR}/packaging/example.krevona.krevona_file_finder.metainfo.xml)
  configure_file(${KREVONA_PACKAGING_DIR}/krevona-file-finder.metainfo.xml.in ${KREVONA_METAINFO}
                 @ONLY)
  install(FILES ${KREVONA_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

if(NOT BUILD_TESTING)
  return()
endif()

if(TARGET krevona-file-finder)
  find_program(APPSTREAMCLI appstreamcli)
  if(APPSTREAMCLI)
    add_test(NAME appstream_metainfo
             COMMAND ${APPSTREAMCLI} validate --no-net --pedantic --explain ${KREVONA_METAINFO})
  endif()
endif()

# The installed tree, checked in a temporary DESTDIR: nothing outside the build changes.
# Runs the install step itself, so it needs every program built (as "make test" does).
add_test(NAME install_tree
         COMMAND bash ${KREVONA_PACKAGING_DIR}/tests/install_tree_test.sh ${CMAKE_BINARY_DIR}
                 $<TARGET_EXISTS:krevona-file-finder>)
add_test(NAME bash_completion
         COMMAND bash ${KREVONA_PACKAGING_DIR}/tests/completion_test.sh
                 ${KREVONA_PACKAGING_DIR}/krevona-find.bash-completion $<TARGET_FILE:krevona-find>)
add_test(NAME version_scheme
         COMMAND bash ${KREVONA_PACKAGING_DIR}/tests/version_test.sh ${CMAKE_SOURCE_DIR}
                 ${PROJECT_VERSION} $<TARGET_FILE:krevona-find>)
# "make install" and "make uninstall" in a temporary DESTDIR: nothing is left, and
# nothing that was there before goes.
add_test(NAME install_uninstall
         COMMAND bash ${KREVONA_PACKAGING_DIR}/tests/uninstall_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install_tree bash_completion version_scheme install_uninstall
                     PROPERTIES TIMEOUT 120)
# Every install from the build writes its install_manifest.txt, which install.sh reads.
set_tests_properties(install_tree install_uninstall PROPERTIES RESOURCE_LOCK install_manifest)

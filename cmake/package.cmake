# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# "make package": a Debian package of everything "make install" places, built by CPack.
# Library dependencies are read from the binaries by dpkg-shlibdeps; the programs the
# window runs or reads at run time are added by hand.
if(NOT TARGET krevona-file-finder)
  message(STATUS "Package: the window is not built (no Qt 6, or KREVONA_GUI is off), "
                 "so there is no package target")
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME krevona-file-finder)
# The version --version prints: the release's four parts, or those with a +git suffix.
set(CPACK_PACKAGE_VERSION ${KREVONA_VERSION})
set(CPACK_PACKAGE_VENDOR "Krevona File Finder developers")
set(CPACK_PACKAGE_CONTACT "${KREVONA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop file finder by name, size and content")
set(CPACK_PACKAGE_DESCRIPTION "Krevona File Finder searches a folder tree for files
whose names contain a fragment (with * ? and [set] wildcards) and not an
excluded one, that lie in a size range, and optionally that contain a text, a
Unicode text or hexadecimal bytes.
.
The window (krevona-file-finder) fills a table as files are found; the table
sorts by any column, saves as CSV, JSON, XML, HTML or INI, and opens, reveals,
copies or trashes the files. The command-line finder (krevona-find) runs the
same search in a terminal or a script.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-open opens files and folders (through gio on GNOME); the MIME database and the icon
# themes give the file-type icons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "xdg-utils, libglib2.0-bin, shared-mime-info, hicolor-icon-theme, adwaita-icon-theme")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

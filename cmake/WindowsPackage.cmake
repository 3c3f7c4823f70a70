# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# The Windows downloads, made by the target package-windows (not part of "all"): the
# per-user setup program (NSIS), the portable zip and their SHA256SUMS, in the build
# folder, named with the project's version (tools/package_windows.py).
find_program(KREVONA_MAKENSIS makensis)
set(KREVONA_WINDOWS_SETUP
    ${PROJECT_BINARY_DIR}/krevona-file-finder-${KREVONA_VERSION}-setup.exe)
set(KREVONA_WINDOWS_ZIP
    ${PROJECT_BINARY_DIR}/krevona-file-finder-${KREVONA_VERSION}-windows-x64.zip)
set(script ${PROJECT_SOURCE_DIR}/tools/package_windows.py)
set(nsi ${PROJECT_SOURCE_DIR}/packaging/windows/krevona-file-finder.nsi)
if(KREVONA_MAKENSIS)
  add_custom_command(
    OUTPUT ${KREVONA_WINDOWS_SETUP} ${KREVONA_WINDOWS_ZIP} ${PROJECT_BINARY_DIR}/SHA256SUMS
    COMMAND Python3::Interpreter ${script}
            --version ${KREVONA_VERSION} --vi-version ${PROJECT_VERSION}
            --day ${KREVONA_VERSION_DAY} --makensis ${KREVONA_MAKENSIS} --strip ${CMAKE_STRIP}
            --icon ${KREVONA_APP_ICON_FILE} --source-dir ${PROJECT_SOURCE_DIR}
            --out-dir ${PROJECT_BINARY_DIR}
            $<TARGET_FILE:krevona-file-finder> $<TARGET_FILE:krevona-find>
    DEPENDS krevona-file-finder krevona-find krevona_app_icon ${KREVONA_APP_ICON_FILE} ${script}
            ${nsi} ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt
            ${PROJECT_SOURCE_DIR}/LICENSE
    COMMENT "Making the Windows setup, zip and checksums"
    VERBATIM)
  add_custom_target(package-windows
    DEPENDS ${KREVONA_WINDOWS_SETUP} ${KREVONA_WINDOWS_ZIP} ${PROJECT_BINARY_DIR}/SHA256SUMS)
else()
  add_custom_target(package-windows
    COMMAND ${CMAKE_COMMAND} -E echo "package-windows needs makensis (Debian package nsis)"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()

# The downloads under wine: install, update, uninstall, the zip (scripts/test-windows.sh
# makes them before it runs the tests). The test writes the folder verb's key, as the
# verb's own tests do: they take turns.
if(BUILD_TESTING AND KREVONA_MAKENSIS)
  add_test(NAME windows_package
    COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/tests/windows_package_test.sh
            ${PROJECT_BINARY_DIR} ${KREVONA_VERSION} ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR})
  set_tests_properties(windows_package PROPERTIES TIMEOUT 300 RESOURCE_LOCK folder_verb_key)
endif()

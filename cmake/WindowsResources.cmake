# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Resources of the Windows programs: the application icon, drawn at build time from
# app/pictures/app-icon.svg at 256, 64, 48, 32 and 16 pixels (tools/make_icon.py with
# rsvg-convert), and the version information of the project's version.
#   krevona_windows_resources(<target> DESCRIPTION <text> [MANIFEST <file>] [RC <file>...])
# gives the program the icon, the version information, the manifest if named, and the
# statements of further resource scripts (included into one script, so ids stay apart).
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(KREVONA_RSVG_CONVERT rsvg-convert REQUIRED)

set(KREVONA_APP_ICON_FILE ${PROJECT_BINARY_DIR}/pictures/app-icon.ico)
add_custom_command(OUTPUT ${KREVONA_APP_ICON_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/pictures
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_icon.py
          --rsvg ${KREVONA_RSVG_CONVERT} --sizes 256,64,48,32,16
          ${PROJECT_SOURCE_DIR}/app/pictures/app-icon.svg ${KREVONA_APP_ICON_FILE}
  DEPENDS ${PROJECT_SOURCE_DIR}/app/pictures/app-icon.svg ${PROJECT_SOURCE_DIR}/tools/make_icon.py
  COMMENT "Drawing the application icon")
add_custom_target(krevona_app_icon DEPENDS ${KREVONA_APP_ICON_FILE})

function(krevona_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 RES "" "DESCRIPTION;MANIFEST" "RC")
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(KREVONA_RC_NAME ${name})
  # 1.3.0.0 as the four numbers of the binary version fields.
  string(REPLACE "." "," KREVONA_RC_VERSION "${PROJECT_VERSION}")
  set(KREVONA_RC_DESCRIPTION ${RES_DESCRIPTION})
  set(KREVONA_RC_EXTRA "")
  if(RES_MANIFEST)
    # CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST
    string(APPEND KREVONA_RC_EXTRA "1 24 \"${RES_MANIFEST}\"\n")
  endif()
  foreach(script IN LISTS RES_RC)
    string(APPEND KREVONA_RC_EXTRA "#include \"${script}\"\n")
  endforeach()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/resources.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # The resource compiler finds what the scripts include by these folders; it does
  # not tell the build which files it read, so they are named here.
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS "${KREVONA_APP_ICON_FILE};${RES_MANIFEST};${RES_RC}")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  add_dependencies(${target} krevona_app_icon)
endfunction()

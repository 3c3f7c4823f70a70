# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# krevona_layer(<target> <folder glob>... LINKS <lower layers>...): one static library
# of a source folder, linked only to the layers below it. Sources are picked up by
# glob, so a new file in the folder needs no edit here.
function(krevona_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "SOURCES;LINKS")
  file(GLOB sources CONFIGURE_DEPENDS ${LAYER_SOURCES})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(LAYER_LINKS)
    target_link_libraries(${target} PUBLIC ${LAYER_LINKS})
  endif()
endfunction()

# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Cross-build for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which
# std::thread and std::mutex need). Everything is linked statically, so the .exe files
# run on a bare Windows or under wine without any DLL of the compiler beside them.
#   cmake -S . -B build-win -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KREVONA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KREVONA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KREVONA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KREVONA_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KREVONA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under wine (Debian keeps its 64-bit loader out of PATH). Its prefix,
# home and XDG folders live in the build folder (scripts/wine-env.sh), so a test run
# never touches the user's own ~/.wine or home.
find_program(KREVONA_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KREVONA_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      sh ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-env.sh ${CMAKE_BINARY_DIR} ${KREVONA_WINE64})
endif()

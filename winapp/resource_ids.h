// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Resource ids of the window program, shared by its resource script and its code (so
// plain macros: the resource compiler reads only those).
#pragma once

// The application icon is the first icon, as Explorer and the taskbar take it.
#define KREVONA_APP_ICON 1

// The toolbar's pictures, each an icon drawn at every size of KREVONA_PICTURE_SIZES.
#define KREVONA_PICTURE_FOLDER 201
#define KREVONA_PICTURE_FLOPPY 202
#define KREVONA_PICTURE_CLIPBOARD 203
#define KREVONA_PICTURE_GEARS 204
#define KREVONA_PICTURE_INFO 205
#define KREVONA_PICTURE_MAGNIFIER 206
#define KREVONA_PICTURE_STOP 207
// The About window's picture: the application's, at 128 and 256 pixels.
#define KREVONA_PICTURE_ABOUT 208

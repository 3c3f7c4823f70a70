// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The toolbar's pictures at the window's dpi.
//
// Each picture is drawn from its SVG at build time at the sizes that common scales give
// its 30 design pixels (100 % to 400 %) and kept as one icon resource; at run time the
// size nearest to the scaled one is loaded as it is, never stretched, so the picture
// stays sharp.
#pragma once

#include <windows.h>

#include <span>

namespace krevona::winapp {

// The design size of a toolbar picture, in pixels at 96 dpi.
inline constexpr int kPictureDesignSize = 30;

// The sizes each picture resource holds (the build draws the same list).
std::span<const int> PictureSizes();

// The held size nearest to `pixels` (a tie takes the larger).
int NearestPictureSize(int pixels);

// The picture `id` (resource_ids.h) at the held size nearest to `pixels`; the caller
// destroys it (DestroyIcon). Null when the resource is missing.
HICON LoadPicture(int id, int pixels);

// The About window's picture (KREVONA_PICTURE_ABOUT) at its held size nearest to
// `pixels` (128 or 256), to be drawn scaled to `pixels`; the caller destroys it.
HICON LoadAboutPicture(int pixels);

}  // namespace krevona::winapp

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/pictures.h"

#include <array>
#include <cstdlib>

#include "winapp/resource_ids.h"

namespace krevona::winapp {

namespace {
// 30 pixels at 100, 125, 150, 175, 200, 225, 250, 300, 350 and 400 %.
constexpr std::array<int, 10> kSizes = {KREVONA_PICTURE_SIZE_LIST};
constexpr std::array<int, 2> kAboutSizes = {KREVONA_ABOUT_PICTURE_SIZE_LIST};

// The list must not be empty, as its front is read first. In a rising list the <= lets the larger
// of two equally near sizes win: 192 is 64 away from both 128 and 256 and gives 256.
int Nearest(std::span<const int> sizes, int pixels) {
  int best = sizes.front();
  for (const int size : sizes) {
    if (std::abs(size - pixels) <= std::abs(best - pixels)) best = size;
  }
  return best;
}

// Without LR_SHARED each call makes a new icon that its caller owns. The null module name means
// the running program's own resources.
HICON LoadIconAt(int id, int size) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                       size, size, LR_DEFAULTCOLOR));
}

}  // namespace

std::span<const int> PictureSizes() { return kSizes; }

int NearestPictureSize(int pixels) { return Nearest(kSizes, pixels); }

HICON LoadPicture(int id, int pixels) { return LoadIconAt(id, NearestPictureSize(pixels)); }

HICON LoadAboutPicture(int pixels) {
  return LoadIconAt(KREVONA_PICTURE_ABOUT, Nearest(kAboutSizes, pixels));
}

}  // namespace krevona::winapp

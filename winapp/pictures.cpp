// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/pictures.h"

#include <array>
#include <cstdlib>

namespace krevona::winapp {

namespace {
// 30 pixels at 100, 125, 150, 175, 200, 225, 250, 300, 350 and 400 %.
constexpr std::array<int, 10> kSizes = {KREVONA_PICTURE_SIZE_LIST};
}  // namespace

std::span<const int> PictureSizes() { return kSizes; }

int NearestPictureSize(int pixels) {
  int best = kSizes.front();
  for (const int size : kSizes) {
    if (std::abs(size - pixels) <= std::abs(best - pixels)) best = size;
  }
  return best;
}

HICON LoadPicture(int id, int pixels) {
  const int size = NearestPictureSize(pixels);
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                       size, size, LR_DEFAULTCOLOR));
}

}  // namespace krevona::winapp

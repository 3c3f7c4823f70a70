// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The main window's design sizes, in pixels at 96 dots per inch (Qt's device-independent
// pixels), shared by the window's construction and its layout.
#pragma once

namespace krevona::app::design {

inline constexpr int kClientWidth = 529;
inline constexpr int kClientHeight = 589;
inline constexpr int kToolbarHeight = 64;
inline constexpr int kStatusHeight = 23;
inline constexpr int kButtonWidth = 70;
inline constexpr int kButtonHeight = 62;
inline constexpr int kBevel = 1;  // the toolbar panel's raised edge
inline constexpr int kDefaultColumnWidth = 64;

}  // namespace krevona::app::design

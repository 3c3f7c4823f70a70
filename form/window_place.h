// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Where a window goes so that it is wholly on screen, at any scale.
//
// The design places every window at fixed coordinates (the main window at 690, 309),
// and scaling makes the windows larger, so on a small screen or at a large scale a
// window at its design place runs off the screen. The rule, for the main window at
// start and for the About and Options windows each time they are shown (on the screen
// that holds the main window): a window that fits wholly in the available area of its
// screen keeps its place; else it moves just enough to fit; and along a side where it
// is larger than the area it is shrunk to the area, never below its least size, and
// starts at the area's edge (top left when both sides are too large).
//
// Everything is in one unit, the window system's logical pixels, and about the
// window's outer frame.
#pragma once

#include <span>

namespace krevona::form {

struct PlaceRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PlaceRect&) const = default;
};

struct PlaceSize {
  int width = 0;
  int height = 0;
};

// The window's place by the rule above, in `area` (the available area of its screen).
// `least`: the smallest size at which the window still shows everything; a window of
// fixed size gives its own size.
PlaceRect FitInArea(PlaceRect window, PlaceSize least, PlaceRect area);

// Which of the screens' areas holds the window: the one that holds the largest part of
// it, else (the window lies on none) the one nearest to its centre; the first on a tie.
// -1 when there is no screen.
int AreaHolding(PlaceRect window, std::span<const PlaceRect> areas);

}  // namespace krevona::form

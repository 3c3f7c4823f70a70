// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The on-screen rule of the windows: keep the design place when the window fits, move
// it just enough when it does not, shrink it to the area (never below its least size)
// when it is larger; and which screen holds a window.
#include "form/window_place.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace krevona::form {

// For the failure messages.
void PrintTo(const PlaceRect& r, std::ostream* os);
void PrintTo(const PlaceRect& r, std::ostream* os) {
  *os << r.left << "," << r.top << " " << r.width << "x" << r.height;
}

namespace {

TEST(WindowPlace, FitInArea) {
  struct Case {
    const char* what;
    PlaceRect window;
    PlaceSize least;
    PlaceRect area;
    PlaceRect placed;
  };
  const PlaceSize least{300, 440};
  const Case cases[] = {
      {"the design place on a large screen stays",
       {690, 309, 529, 589},
       least,
       {0, 0, 1920, 1080},
       {690, 309, 529, 589}},
      {"exactly filling the area stays",
       {0, 0, 800, 600},
       least,
       {0, 0, 800, 600},
       {0, 0, 800, 600}},
      {"touching the far edges stays",
       {271, 11, 529, 589},
       least,
       {0, 0, 800, 600},
       {271, 11, 529, 589}},
      {"off the right and the bottom moves back just enough",
       {690, 309, 529, 589},
       least,
       {0, 0, 800, 600},
       {271, 11, 529, 589}},
      {"off the left and the top moves in just enough",
       {-50, -20, 529, 589},
       least,
       {0, 0, 1920, 1080},
       {0, 0, 529, 589}},
      {"an area that does not start at 0 (a panel on top, a second screen)",
       {690, 309, 529, 589},
       least,
       {1920, 32, 1280, 992},
       {1920, 309, 529, 589}},
      {"scale 2 on 1600 x 1000: too tall, so shrunk to the area at its top",
       {690, 309, 529, 589},
       least,
       {0, 0, 800, 500},
       {271, 0, 529, 500}},
      {"too wide only: shrunk at the left edge, its top moved just enough",
       {690, 309, 900, 400},
       least,
       {0, 0, 800, 600},
       {0, 200, 800, 400}},
      {"larger both ways: the whole area, from its top left",
       {690, 309, 1000, 800},
       least,
       {10, 20, 800, 500},
       {10, 20, 800, 500}},
      {"never below the least size, from the area's top left",
       {690, 309, 529, 589},
       least,
       {0, 0, 250, 400},
       {0, 0, 300, 440}},
      {"a fixed-size window keeps its size",
       {408, 275, 544, 442},
       {544, 442},
       {0, 0, 800, 400},
       {256, 0, 544, 442}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FitInArea(c.window, c.least, c.area), c.placed);
  }
}

TEST(WindowPlace, AreaHolding) {
  // Two screens side by side, the second one higher up.
  const std::vector<PlaceRect> two = {{0, 0, 1920, 1080}, {1920, -200, 1280, 1024}};
  struct Case {
    const char* what;
    PlaceRect window;
    std::vector<PlaceRect> areas;
    int holding;
  };
  const Case cases[] = {
      {"no screen", {0, 0, 10, 10}, {}, -1},
      {"wholly on the first", {690, 309, 529, 589}, two, 0},
      {"wholly on the second", {2000, 0, 529, 589}, two, 1},
      {"across both, mostly on the second", {1800, 0, 529, 589}, two, 1},
      {"across both, mostly on the first", {1600, 0, 529, 589}, two, 0},
      {"on neither: the nearest to its centre", {3300, 100, 100, 100}, two, 1},
      {"on neither, below the first", {100, 2000, 100, 100}, two, 0},
      {"a tie goes to the first", {1870, 0, 100, 100}, two, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AreaHolding(c.window, c.areas), c.holding);
  }
}

}  // namespace
}  // namespace krevona::form

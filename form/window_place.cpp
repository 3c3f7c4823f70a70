// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "form/window_place.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace krevona::form {

namespace {

struct Span {
  int start;
  int length;
};

// One side of the rule: the window's span within the area's span.
Span FitSpan(Span window, int least, Span area) {
  if (window.length > area.length) return {area.start, std::max(area.length, least)};
  // It fits: move it just enough, away from the far edge first and then the near one.
  const int far_edge = area.start + area.length;
  int start = window.start;
  if (start + window.length > far_edge) start = far_edge - window.length;
  start = std::max(start, area.start);
  return {start, window.length};
}

int64_t Overlap(int64_t a_start, int64_t a_length, int64_t b_start, int64_t b_length) {
  return std::max<int64_t>(
      0, std::min(a_start + a_length, b_start + b_length) - std::max(a_start, b_start));
}

// How far a point lies outside one span: 0 inside.
int64_t Outside(int64_t point, int64_t start, int64_t length) {
  if (point < start) return start - point;
  if (point >= start + length) return point - (start + length - 1);
  return 0;
}

}  // namespace

PlaceRect FitInArea(PlaceRect window, PlaceSize least, PlaceRect area) {
  const Span x = FitSpan({window.left, window.width}, least.width, {area.left, area.width});
  const Span y = FitSpan({window.top, window.height}, least.height, {area.top, area.height});
  return {x.start, y.start, x.length, y.length};
}

int AreaHolding(PlaceRect window, std::span<const PlaceRect> areas) {
  int best = -1;
  int64_t best_overlap = 0;
  for (size_t i = 0; i < areas.size(); ++i) {
    const PlaceRect& a = areas[i];
    const int64_t overlap = Overlap(window.left, window.width, a.left, a.width) *
                            Overlap(window.top, window.height, a.top, a.height);
    if (overlap > best_overlap) {
      best = static_cast<int>(i);
      best_overlap = overlap;
    }
  }
  if (best >= 0) return best;
  const int64_t centre_x = int64_t{window.left} + window.width / 2;
  const int64_t centre_y = int64_t{window.top} + window.height / 2;
  int64_t best_distance = std::numeric_limits<int64_t>::max();
  for (size_t i = 0; i < areas.size(); ++i) {
    const PlaceRect& a = areas[i];
    const int64_t dx = Outside(centre_x, a.left, a.width);
    const int64_t dy = Outside(centre_y, a.top, a.height);
    const int64_t distance = dx * dx + dy * dy;
    if (distance < best_distance) {
      best = static_cast<int>(i);
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace krevona::form

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// A number with exactly two decimals, for the size and seconds texts.
#pragma once

#include <string>

namespace krevona {

// x with exactly two decimals, a tie rounded away from zero, from the exact value of x.
std::string FormatFixed2(double x, char decimal);

}  // namespace krevona

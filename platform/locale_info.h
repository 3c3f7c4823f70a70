// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The user's decimal and time separators, read once at start by either front end.
#pragma once

#include "base/separators.h"

namespace krevona {

// Sets the process locale from the environment and reads the two separators,
// falling back to '.' and ':'.
Separators ReadUserSeparators();

}  // namespace krevona

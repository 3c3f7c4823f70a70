// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The version this build calls itself in --version, the About data and the package.
#pragma once
#include <string_view>

namespace krevona {

// "1.3.0.0" for a release; "1.3.0.0+git<YYYYMMDD>.<N>.<hash>" for a build between releases.
std::string_view ProgramVersion();

}  // namespace krevona

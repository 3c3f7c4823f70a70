// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// UTF-8 paths of the tests as std::filesystem paths, on every system.
#pragma once

#include <filesystem>
#include <string>

namespace krevona::testing {

std::filesystem::path FsPath(const std::string& utf8);

}  // namespace krevona::testing

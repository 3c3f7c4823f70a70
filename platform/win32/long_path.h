// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Paths for the Win32 file calls, past the classic limit of 260 characters.
//
// A path in the "\\?\" form is taken by the system as it is, up to about 32767
// characters, but only when it is absolute and uses '\' throughout. The walk therefore
// turns its start folder into that form once and appends names to it, so no depth of
// folders makes a path too long, and names that the classic form would change (a
// trailing dot or blank, a device name such as NUL) still reach the file they name.
#pragma once

#include <string>
#include <string_view>

namespace krevona::win32 {

// The absolute "\\?\" form of folder + "\", ending in '\'. "C:" gives "\\?\C:\" (the
// root of C:, not its current folder) and the empty text the root of the current
// drive; '/' counts as '\'; "\\server\share" becomes "\\?\UNC\server\share\".
std::wstring ExtendedFolderPath(std::string_view folder);

// The UTF-16 form of a path for a file call: as given while it is short ('/' and '\'
// both work there), its absolute "\\?\" form once it is too long for that.
std::wstring SystemPath(std::string_view path);

}  // namespace krevona::win32

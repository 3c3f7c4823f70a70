// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The system's text for a Win32 error code, as the reason part of a message.
#pragma once

#include <string>

namespace krevona::win32 {

// FormatMessage's text in UTF-8 without its closing period and line break
// ("Access is denied"), or "error N" when the system has none.
std::string SystemErrorText(unsigned long code);

}  // namespace krevona::win32

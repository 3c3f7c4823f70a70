// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The character that joins a folder and a name in the paths the program builds and
// shows: '\' on Windows, where '/' is accepted on input too, and '/' elsewhere, where
// a '\' is an ordinary character of a name.
#pragma once

namespace krevona {

#ifdef _WIN32
inline constexpr char kPathDelimiter = '\\';
inline constexpr const char* kPathDelimiterText = "\\";
constexpr bool IsPathDelimiter(char c) { return c == '\\' || c == '/'; }
#else
inline constexpr char kPathDelimiter = '/';
inline constexpr const char* kPathDelimiterText = "/";
constexpr bool IsPathDelimiter(char c) { return c == '/'; }
#endif

}  // namespace krevona

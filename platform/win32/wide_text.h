// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// UTF-8 inside the program, UTF-16 at the Win32 boundary.
//
// An NTFS name is a sequence of 16-bit units that need not be valid UTF-16: a lone
// surrogate is allowed. Such a unit is carried inside as the three bytes its code point
// would have in UTF-8 (the generalised form some call WTF-8), and turned back into the
// same unit on the way out, so every name the listing gives can be opened again. The
// matcher sees those bytes as three undecodable bytes, each equal only to itself.
#pragma once

#include <string>
#include <string_view>

namespace krevona::win32 {

// UTF-16 of a UTF-8 text; an encoded lone surrogate becomes that unit again, and a
// byte that is not UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
// Appends instead of returning, for paths built piece by piece.
void AppendWide(std::wstring& out, std::string_view text);

// UTF-8 of UTF-16 units, lone surrogates kept as their three-byte form.
std::string Utf8FromWide(std::wstring_view text);
void AssignUtf8(std::string& out, std::wstring_view text);

}  // namespace krevona::win32

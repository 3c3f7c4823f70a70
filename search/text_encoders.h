// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The Unicode encodings of the content text. The field text is UTF-8; a search in the
// Unicode modes looks for it as UTF-16BE, UTF-16LE and UTF-8, without byte-order marks.
//
// The text may hold bytes that are not valid UTF-8 (a command-line argument is any
// byte string). The UTF-8 form keeps them as they are; the UTF-16 forms write U+FFFD
// for each, as a UTF-8 to UTF-16 conversion without flags does.
#pragma once

#include <string>
#include <string_view>

namespace krevona {

// The bytes of text unchanged.
std::string EncodeUtf8(std::string_view text);

// 16-bit code units, low byte first; characters above U+FFFF as surrogate pairs.
std::string EncodeUtf16Le(std::string_view text);

// The same code units, high byte first.
std::string EncodeUtf16Be(std::string_view text);

}  // namespace krevona

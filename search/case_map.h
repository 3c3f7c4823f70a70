// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The finder's own case conversions, used by the name masks and the ignore-case needles.
//
// They are deliberately not the full Unicode case mappings: only fixed blocks change,
// each character to its simple mapping from the Unicode Character Database, with no
// language rules. The tables come from tools/gen_case_tables.py.
#pragma once

#include <string>
#include <string_view>

namespace krevona {

// Lower-case form of one code point (capitals of the folded blocks only).
char32_t LowerCodePoint(char32_t cp);

// Upper-case form of one code point; U+00DF is not handled here (it becomes two letters).
char32_t UpperCodePoint(char32_t cp);

// Lower-cases a UTF-8 text code point by code point; invalid bytes pass unchanged.
std::string LowerText(std::string_view text);

// Upper-cases a UTF-8 text code point by code point; ß becomes SS.
std::string UpperText(std::string_view text);

}  // namespace krevona

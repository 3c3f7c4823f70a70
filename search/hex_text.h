// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The hexadecimal form of the content field: how a hex text is normalised for display
// and turned into the bytes a hex search looks for. Nothing here fails: what cannot be
// used is dropped.
#pragma once

#include <string>
#include <string_view>

namespace krevona {

// The bytes 0-9, A-F and a-f of text, in order, case kept; every other byte dropped.
std::string FilterHexDigits(std::string_view text);

// The digits in pairs separated by one blank ("de ad be"); an odd last digit is dropped.
std::string FormatHexPairs(std::string_view digits);

// One byte per complete pair of hex digits in text (blanks and other bytes ignored).
std::string HexToBytes(std::string_view text);

}  // namespace krevona

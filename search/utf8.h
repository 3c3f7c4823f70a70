// SPDX-License-Identifier: MIT
// Lenient UTF-8 decoding for file names and field texts.
//
// A Linux file name is a byte string that need not be valid UTF-8. Matching works on
// code points, so every byte sequence must decode: an invalid byte becomes one code
// point of its own (U+DC80 + byte - 0x80, the "surrogate escape" range, which valid
// UTF-8 never yields), so it equals only itself and can be encoded back unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace krevona {

// Decodes one code point at text[pos], advancing pos; never fails.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of cp; escaped bytes come back as the single original byte.
void AppendUtf8(std::string& out, char32_t cp);

// Decodes the whole text into out (cleared first).
void DecodeUtf8All(std::string_view text, std::u32string& out);

// Encodes code points back to bytes.
std::string EncodeUtf8All(std::u32string_view cps);

// True when cp stands for an undecodable byte.
inline bool IsEscapedByte(char32_t cp) { return cp >= 0xDC80 && cp <= 0xDCFF; }

}  // namespace krevona

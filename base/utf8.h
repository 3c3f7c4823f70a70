// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// UTF-8 for file names and field texts: decoding, validity and repair.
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

// Length of the well-formed UTF-8 sequence at text[pos] (1 to 4), or 0 when the bytes
// there are ill-formed, with skip set to the length of the maximal ill-formed subpart
// (at least 1). pos must be inside text.
std::size_t WellFormedUtf8Length(std::string_view text, std::size_t pos, std::size_t& skip);

// Calls sink(sequence) for every well-formed character of text and sink("\uFFFD" as
// UTF-8) for every maximal ill-formed subpart. (Not "emit": Qt defines that as a macro.)
template <typename Sink>
void ForEachValidUtf8(std::string_view text, Sink sink) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t skip;
    const std::size_t len = WellFormedUtf8Length(text, pos, skip);
    if (len == 0) {
      sink(kReplacement);
      pos += skip;
    } else {
      sink(text.substr(pos, len));
      pos += len;
    }
  }
}

// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// Appends text with each ill-formed UTF-8 subsequence replaced by U+FFFD.
void AppendValidUtf8(std::string& out, std::string_view text);

// Decodes one code point at text[pos], advancing pos; never fails.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of cp; escaped bytes come back as the single original byte.
void AppendUtf8(std::string& out, char32_t cp);

// Appends the plain UTF-8 form of any cp up to 0x10FFFF, surrogates included (as their
// three-byte form), with no escaped-byte rule: for text that came from UTF-16.
void AppendUtf8Form(std::string& out, char32_t cp);

// Decodes the whole text into out (cleared first).
void DecodeUtf8All(std::string_view text, std::u32string& out);

// Encodes code points back to bytes.
std::string EncodeUtf8All(std::u32string_view cps);

// True when cp stands for an undecodable byte.
inline bool IsEscapedByte(char32_t cp) { return cp >= 0xDC80 && cp <= 0xDCFF; }

}  // namespace krevona

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "cli/terminal_line.h"

#include "base/utf8.h"
#include "platform/terminal.h"

namespace krevona::cli {
namespace {

// Rewrites text for one terminal line, one code point at a time, counting columns until the next
// one would not fit. Control characters and escaped bytes each become a '?' one column wide.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

}  // namespace

std::string TerminalLine(std::string_view text, int columns) {
  std::string line;
  line.reserve(text.size());
  int used = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    // Decoding moves pos forward, so start to pos spans exactly this character's bytes.
    const char32_t cp = DecodeUtf8(text, pos);
    const bool shown_as_is = !IsControl(cp) && !IsEscapedByte(cp);
    const int width = shown_as_is ? CharColumns(cp) : 1;
    if (used + width > columns) break;
    used += width;
    if (shown_as_is) {
      line.append(text.substr(start, pos - start));
    } else {
      line += '?';
    }
  }
  return line;
}

}  // namespace krevona::cli

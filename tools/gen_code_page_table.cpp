// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Writes tests/data/code_pages.txt: for every code page --codepage takes, a text and the
// bytes the Windows build's conversion (platform/win32/code_page_win32.cpp, that is
// WideCharToMultiByte) gives for each of its characters. The code page tests of every
// system compare their own conversion with it.
//
// Windows only (it asks the system which characters a page has). From the Linux tree:
//   cmake --build build-win --target gen_code_page_table
//   WINEPREFIX=$PWD/build-win/wineprefix /usr/lib/wine/wine64
//     build-win/tests/gen_code_page_table.exe tests/data/code_pages.txt
// (one command line; wine with the environment that scripts/test-windows.sh sets).
//
// The text of a page is every character U+0001 to U+FFFF that the page has (it converts
// to bytes that read back as that very character), but for
// - the private use area, whose user-defined characters only Windows maps;
// - the large blocks (CJK ideographs, Hangul syllables, and in UTF-8 all of the BMP from
//   U+0800 on), of which every 16th code point is taken;
// and U+1F600, beyond the BMP, which no ANSI page has.
#include <windows.h>

#include <cstdio>
#include <string>

#include "base/utf8.h"
#include "platform/code_page.h"

namespace {

constexpr int kPages[] = {874,  932,  936,  949,  950,  1250, 1251, 1252,
                          1253, 1254, 1255, 1256, 1257, 1258, 65001};

bool InLargeBlock(int page, char32_t c) {
  if (page == 65001) return c >= 0x800;
  return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF);
}

// Whether the page has c: its bytes read back as c alone.
bool PageHas(int page, char32_t c) {
  const auto unit = static_cast<wchar_t>(c);
  char bytes[8];
  const int len = WideCharToMultiByte(static_cast<UINT>(page), 0, &unit, 1, bytes, sizeof bytes,
                                      nullptr, nullptr);
  if (len <= 0) return false;
  wchar_t back[4];
  const int back_len = MultiByteToWideChar(static_cast<UINT>(page), 0, bytes, len, back, 4);
  return back_len == 1 && back[0] == unit;
}

bool InText(int page, char32_t c) {
  if (c >= 0xD800 && c <= 0xDFFF) return false;  // surrogates
  if (c >= 0xE000 && c <= 0xF8FF) return false;  // private use
  if (InLargeBlock(page, c) && c % 16 != 0) return false;
  return PageHas(page, c);
}

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    out += kDigits[u >> 4];
    out += kDigits[u & 15];
  }
  return out;
}

std::string CodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(c));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_code_page_table OUTPUT\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::perror(argv[1]);
    return 2;
  }
  std::fputs(
      "# SPDX-License-Identifier: MIT\n"
      "# SPDX-FileCopyrightText: 2026 Krevona File Finder developers\n"
      "# Made by tools/gen_code_page_table.cpp from the Windows build; do not edit.\n"
      "# \"page N\" starts a page. Each line after it is a run of consecutive code points:\n"
      "# the first one in hex, then, for each code point of the run, the bytes it becomes\n"
      "# (lines are cut at 100 columns).\n",
      out);
  for (const int page : kPages) {
    krevona::Result<std::unique_ptr<krevona::CodePage>> opened =
        krevona::OpenCodePage(std::to_string(page));
    if (!opened.ok()) {
      std::fprintf(stderr, "%s\n", opened.message().c_str());
      return 1;
    }
    const krevona::CodePage& converter = **opened;
    std::fprintf(out, "page %d\n", page);
    std::string line;
    char32_t next = 0;  // the code point that would continue the line
    auto add = [&](char32_t c) {
      std::string utf8;
      krevona::AppendUtf8(utf8, c);
      const std::string bytes = Hex(converter.FromUtf8(utf8));
      if (line.empty() || c != next || line.size() + 1 + bytes.size() > 100) {
        if (!line.empty()) std::fprintf(out, "%s\n", line.c_str());
        line = CodePoint(c);
      }
      line += ' ' + bytes;
      next = c + 1;
    };
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
      if (InText(page, c)) add(c);
    }
    add(0x1F600);
    std::fprintf(out, "%s\n", line.c_str());
  }
  return std::fclose(out) == 0 ? 0 : 1;
}

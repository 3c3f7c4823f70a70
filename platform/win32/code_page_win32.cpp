// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Code pages through the system's own conversion (WideCharToMultiByte with no flags and
// no default character of ours), so a character the page lacks becomes the system's
// best-fit look-alike or the page's default character, as anywhere else on Windows.
//
// Text is converted one character at a time, and a result that does not read back as
// one character (a character beyond U+FFFF comes out as two default characters) is
// replaced by the page's default character: each character keeps one character of the
// page, as with the code pages of the other systems.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/utf8.h"
#include "platform/code_page.h"

namespace krevona {

namespace {

// The pages a Windows system can report as its ANSI code page; the same choice on
// every system, so --codepage means the same everywhere.
constexpr int kKnownPages[] = {874,  932,  936,  949,  950,  1250, 1251, 1252,
                               1253, 1254, 1255, 1256, 1257, 1258, 65001};

class SystemCodePage final : public CodePage {
 public:
  SystemCodePage(int number, std::string default_char)
      : number_(number), default_char_(std::move(default_char)) {}

  int Number() const override { return number_; }

  std::string FromUtf8(std::string_view text) const override {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
      const char32_t cp = DecodeUtf8(text, pos);
      if (IsEscapedByte(cp)) {
        out += '?';
        continue;
      }
      out += One(cp);
    }
    return out;
  }

 private:
  std::string One(char32_t cp) const {
    wchar_t units[2];
    int n = 1;
    if (cp >= 0x10000) {
      units[0] = static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
      units[1] = static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      n = 2;
    } else {
      units[0] = static_cast<wchar_t>(cp);
    }
    char bytes[16];
    const int len = WideCharToMultiByte(static_cast<UINT>(number_), 0, units, n, bytes,
                                        sizeof bytes, nullptr, nullptr);
    if (len <= 0) return default_char_;
    wchar_t back[8];
    const int back_len = MultiByteToWideChar(static_cast<UINT>(number_), 0, bytes, len, back, 8);
    const bool one_char =
        back_len == 1 || (back_len == 2 && back[0] >= 0xD800 && back[0] <= 0xDBFF);
    return one_char ? std::string(bytes, static_cast<std::size_t>(len)) : default_char_;
  }

  int number_;
  std::string default_char_;
};

}  // namespace

std::string DefaultCodePage() { return std::to_string(GetACP()); }

std::string CodePageSetting(const std::optional<std::string>& from_command_line) {
  if (from_command_line) return *from_command_line;
  const char* env = std::getenv("KREVONA_CODEPAGE");
  if (env && *env) return env;
  return DefaultCodePage();
}

Result<std::unique_ptr<CodePage>> OpenCodePage(std::string_view number) {
  int page = 0;
  bool digits_only = !number.empty() && number.size() <= 6;
  for (const char c : number) digits_only = digits_only && c >= '0' && c <= '9';
  if (digits_only) {
    const int n = std::atoi(std::string(number).c_str());
    for (const int known : kKnownPages) {
      if (known == n) page = n;
    }
  }
  if (page == 0) {
    return Status::Failure("unknown code page \"" + std::string(number) +
                           "\" (known: 874, 932, 936, 949, 950, 1250 to 1258, 65001)");
  }
  CPINFO info{};
  if (!IsValidCodePage(static_cast<UINT>(page)) || !GetCPInfo(static_cast<UINT>(page), &info)) {
    return Status::Failure("code page " + std::to_string(page) +
                           " is not available on this system");
  }
  const char* dc = reinterpret_cast<const char*>(info.DefaultChar);
  std::string default_char(dc, strnlen(dc, MAX_DEFAULTCHAR));
  if (default_char.empty()) default_char = "?";
  return std::unique_ptr<CodePage>(std::make_unique<SystemCodePage>(page, default_char));
}

}  // namespace krevona

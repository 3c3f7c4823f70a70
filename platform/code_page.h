// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The code page of the plain and ignore-case content searches: the encoding a content
// text is converted to before its bytes are searched for.
//
// The code page is a number such as 1252. Windows names one for the whole system (its
// ANSI code page), which is the default there; Linux has none, so 1252 is the default
// there. Conversion follows the best-fit idea: a character the page lacks becomes a
// one-character look-alike where there is one, else '?'; one character never turns
// into several.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/status.h"

namespace krevona {

class CodePage {
 public:
  virtual ~CodePage() = default;
  virtual int Number() const = 0;
  // The bytes of a UTF-8 text in this code page. Never fails; bytes that are not
  // valid UTF-8 become '?'.
  virtual std::string FromUtf8(std::string_view text) const = 0;
};

// The default code page's number: the system's ANSI code page (GetACP) on Windows, 1252
// on Linux.
std::string DefaultCodePage();

// The code page number given on the command line, else the environment variable
// KREVONA_CODEPAGE when set and not empty, else DefaultCodePage().
std::string CodePageSetting(const std::optional<std::string>& from_command_line);

// Opens the code page named by a decimal number. Fails with a message naming the
// setting when the number is not one of the code pages we know.
Result<std::unique_ptr<CodePage>> OpenCodePage(std::string_view number);

}  // namespace krevona

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The content setup of a run: from the "Find content" field and the three check boxes
// to the search mode and the needle byte arrays the content test scans for.
//
// The needles live as long as the window (or the command-line run) and a run replaces
// only those its mode uses; the others keep what an earlier run put there, and no mode
// reads a needle it does not set.
#pragma once

#include <string>
#include <string_view>

#include "platform/code_page.h"
#include "search/search_mode.h"

namespace krevona {

// A needle is a byte array; std::string holds any bytes, NUL included.
using Bytes = std::string;

// The state the content setup leaves for the content test.
struct ContentSearch {
  SearchMode mode = smNameOnly;
  // The one needle of smPlain and smIgnoreCase (the code page's bytes) and of smHex (the
  // hex bytes); the Unicode modes put UTF-16BE in it, beside the two below.
  Bytes code_page_needle, code_page_needle_upper;
  Bytes utf16le_needle, utf16le_needle_upper;
  Bytes utf8_needle, utf8_needle_upper;
};

// What the content setup reads from the form.
struct ContentFields {
  std::string text;  // "Find content" (Edit2)
  bool hex = false;
  bool unicode = false;
  bool ignore_case = false;
};

// Fills the needles that `mode` uses from the text T, lower- and upper-casing before
// encoding where the mode ignores case. Nothing for smNameOnly.
void PrepareNeedles(ContentSearch& search, SearchMode mode, std::string_view text,
                    const CodePage& code_page);

// Chooses the mode, normalises a hex text, makes an empty text a name-only run and
// prepares the needles. Returns the field's text as the run leaves it (the normalised
// pairs in hex mode), which the form shows.
std::string PrepareContentSearch(ContentSearch& search, const ContentFields& fields,
                                 const CodePage& code_page);

}  // namespace krevona

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The content-search options of krevona-find, turned into the run's content test.
#pragma once

#include <memory>
#include <string>

#include "cli/options.h"
#include "platform/code_page.h"
#include "search/content_matcher.h"
#include "search/needles.h"

namespace krevona::cli {

struct ContentSetup {
  std::unique_ptr<CodePage> code_page;
  ContentSearch search;
  std::unique_ptr<ContentMatcher> matcher;  // nullptr in a name-only run
};

// Opens the code page (--codepage, else KREVONA_CODEPAGE, else DefaultCodePage()) and
// prepares the needles. Fails for an unknown code page.
Status SetUpContent(const Options& options, ContentSetup& setup);

}  // namespace krevona::cli

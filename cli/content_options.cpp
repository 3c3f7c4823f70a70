// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "cli/content_options.h"

namespace krevona::cli {

Status SetUpContent(const Options& options, ContentSetup& setup) {
  // The code page is checked even when no plain text search needs it, so a wrong
  // setting is reported at once rather than on the first run that uses it.
  Result<std::unique_ptr<CodePage>> page = OpenCodePage(CodePageSetting(options.codepage));
  if (!page.ok()) return page.status();
  setup.code_page = std::move(page).value();
  const ContentFields fields{options.content, options.hex, options.unicode, options.ignore_case};
  PrepareContentSearch(setup.search, fields, *setup.code_page);
  if (setup.search.mode != smNameOnly) {
    setup.matcher = std::make_unique<ContentMatcher>(setup.search);
  }
  return Status::Success();
}

}  // namespace krevona::cli

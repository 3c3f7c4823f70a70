// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Command-line options of krevona-find.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace krevona::cli {

struct Options {
  // The search form.
  std::string folder = ".";  // the Path field; empty walks the root
  std::string name;          // File name
  std::string exclude;       // Exclude names
  std::string min_size, max_size;
  bool subdirs = true;
  // Content search.
  std::string content;
  bool hex = false, unicode = false, ignore_case = false;
  std::optional<std::string> codepage;
  // Table and export.
  std::optional<std::string> sort;  // name | path | size | date
  std::optional<std::string> output;
  // A file whose content cannot be read is reported and passed over.
  bool keep_going = false;
  // Threads: empty for the online cores; "1" is the sequential walk.
  std::optional<std::string> threads;
  // Output.
  bool table = false, print0 = false, quiet = false;
  bool help = false, version = false;
};

// The options, or a usage error.
Result<Options> ParseOptions(const std::vector<std::string>& args);

// The --help text: default_code_page is the code page used when none is named, and
// system_notes what this system adds (how its command line is split), empty or whole lines.
std::string UsageText(std::string_view default_code_page, std::string_view system_notes);

}  // namespace krevona::cli

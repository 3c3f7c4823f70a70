// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Where the search puts each file it accepts: the result table, a printer, or both.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/local_date_time.h"

namespace krevona {

struct FoundFile {
  std::string_view name;    // bytes as listed
  std::string_view folder;  // without a trailing '/'; empty for the root folder
  int64_t size = 0;
  LocalDateTime modified;
};

class ResultSink {
 public:
  virtual ~ResultSink() = default;
  // Appends one found file.
  virtual void AddResultRow(const FoundFile& file) = 0;
};

}  // namespace krevona

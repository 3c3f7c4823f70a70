// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Prints found files on standard output: full paths (newline or NUL terminated) or the
// four table cells separated by tabs. Output is buffered and flushed in blocks, at
// least every 100 ms while a run goes on, and line by line on a terminal, where names
// show control characters and bytes that are not UTF-8 as '?'.
#pragma once

#include <cstdint>
#include <string>

#include "base/result_sink.h"
#include "results/value_format.h"

namespace krevona::cli {

class Printer final : public ResultSink {
 public:
  enum class Form { kPaths, kPathsNul, kTable };
  Printer(int fd, Form form, Separators seps);
  ~Printer() override;

  void AddResultRow(const FoundFile& file) override;
  // Prints one row given as its four cell texts (used after a sort).
  void PrintCells(const std::string& name, const std::string& folder, const std::string& size,
                  const std::string& date);
  // Writes out what is buffered when enough time passed since the last write.
  void FlushIfDue(uint32_t now_ms);
  void Flush();
  bool failed() const { return failed_; }

 private:
  void Append(std::string_view name, std::string_view folder, const std::string* size,
              const std::string* date);
  void AppendRow(std::string_view name, std::string_view folder, const std::string* size,
                 const std::string* date);

  int fd_;
  Form form_;
  Separators seps_;
  bool line_by_line_;
  bool failed_ = false;
  uint32_t last_flush_ = 0;
  std::string buffer_;
};

}  // namespace krevona::cli

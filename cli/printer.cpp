// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "cli/printer.h"

#include <climits>

#include "cli/terminal_line.h"
#include "platform/path_delimiter.h"
#include "platform/terminal.h"

namespace krevona::cli {

namespace {
// Lays out found files as rows of text, gathers them in one buffer and writes that out in blocks.
// AddResultRow and PrintCells both go through Append, which decides when to flush, to AppendRow,
// which decides the form. The first failed write sets a flag that is not reset; later rows are
// still accepted but dropped.
constexpr int kNoLimit = INT_MAX;
}  // namespace

Printer::Printer(int fd, Form form, Separators seps)
    : fd_(fd), form_(form), seps_(seps), line_by_line_(IsTerminal(fd)) {
  buffer_.reserve(1 << 16);
}

Printer::~Printer() { Flush(); }

void Printer::Append(std::string_view name, std::string_view folder, const std::string* size,
                     const std::string* date) {
  if (line_by_line_) {
    // A person reads a terminal: names are shown, not passed on, so a name cannot send
    // commands to the terminal. Piped or redirected output keeps the exact bytes.
    AppendRow(TerminalLine(name, kNoLimit), TerminalLine(folder, kNoLimit), size, date);
    Flush();
    return;
  }
  AppendRow(name, folder, size, date);
  // Tested after a whole row is in, so a block never ends inside a row.
  if (buffer_.size() >= (1 << 16)) Flush();
}

void Printer::AppendRow(std::string_view name, std::string_view folder, const std::string* size,
                        const std::string* date) {
  // Only this form reads size and date, so both must be non-null here, while the path forms pass
  // null.
  if (form_ == Form::kTable) {
    buffer_.append(name);
    buffer_ += '\t';
    buffer_.append(folder);
    buffer_ += '\t';
    buffer_ += *size;
    buffer_ += '\t';
    buffer_ += *date;
    buffer_ += '\n';
  } else {
    buffer_.append(folder);
    buffer_ += kPathDelimiter;
    buffer_.append(name);
    buffer_ += form_ == Form::kPathsNul ? '\0' : '\n';
  }
}

void Printer::AddResultRow(const FoundFile& file) {
  if (form_ == Form::kTable) {
    const std::string size = FormatSize(file.size, seps_.decimal);
    const std::string date = FormatDateText(file.modified, seps_.time);
    Append(file.name, file.folder, &size, &date);
  } else {
    Append(file.name, file.folder, nullptr, nullptr);
  }
}

void Printer::PrintCells(const std::string& name, const std::string& folder,
                         const std::string& size, const std::string& date) {
  Append(name, folder, &size, &date);
}

void Printer::FlushIfDue(uint32_t now_ms) {
  // The unsigned difference survives a wrap of the millisecond counter: from 0xFFFFFFF0 to
  // 0x00000054 it is still 100.
  if (buffer_.empty() || now_ms - last_flush_ < 100) return;
  Flush();
  last_flush_ = now_ms;
}

void Printer::Flush() {
  if (buffer_.empty()) return;
  // After a failure the buffer is still cleared, so it cannot grow for the rest of the run.
  if (!failed_ && !WriteAll(fd_, buffer_)) failed_ = true;
  buffer_.clear();
}

}  // namespace krevona::cli

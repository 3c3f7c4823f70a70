// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "cli/table_output.h"

#include <new>

#include "export/exporters.h"
#include "platform/file_writer.h"

namespace krevona::cli {

// Keeps found files in a table beside the printer's stream, so that they can be sorted and saved
// once the run is over. Without a sort column each row is also printed on arrival; with one,
// printing waits for PrintSorted. That sorts the table itself, so a Save after it writes the
// sorted order and a Save before it the order of arrival.
std::optional<int> SortColumnByName(const std::string& name) {
  if (name == "name") return kName;
  if (name == "path") return kPath;
  if (name == "size") return kSize;
  if (name == "date") return kDate;
  return std::nullopt;
}

TableOutput::TableOutput(Printer& printer, Separators seps, std::optional<int> sort_column,
                         std::optional<std::string> output)
    : printer_(printer), table_(seps), sort_column_(sort_column), output_(std::move(output)) {}

void TableOutput::AddResultRow(const FoundFile& file) {
  table_.AddResultRow(file);
  if (!sort_column_) printer_.AddResultRow(file);
}

void TableOutput::PrintSorted() {
  if (!sort_column_) return;
  table_.SortByColumn(*sort_column_);
  for (int r = 0; r < table_.RowCount(); ++r) {
    const ResultRow row = table_.Row(r);
    printer_.PrintCells(std::string(row.name), std::string(row.folder), table_.Text(r, kSize),
                        table_.Text(r, kDate));
  }
}

void TableOutput::PrintSortedAfterError() {
  // Only running out of memory is absorbed here; any other exception reaches the caller, and rows
  // already handed to the printer stay there.
  try {
    PrintSorted();
  } catch (const std::bad_alloc&) {
    // The rows give way to the message.
  }
}

Status TableOutput::CheckOutput(FileWriter& writer) const {
  if (!output_) return Status::Success();
  return writer.CheckTarget(*output_);
}

Status TableOutput::Save(FileWriter& writer) {
  if (!output_) return Status::Success();
  return SaveResults(table_, *output_, writer);
}

}  // namespace krevona::cli

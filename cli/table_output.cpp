// SPDX-License-Identifier: MIT
#include "cli/table_output.h"

#include "export/exporters.h"
#include "platform/file_writer.h"

namespace krevona::cli {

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
  for (int r = 1; r <= table_.DataRowCount(); ++r) {
    printer_.PrintCells(std::string(table_.NameOf(r)), std::string(table_.PathOf(r)),
                        table_.Cell(kSize, r), table_.Cell(kDate, r));
  }
}

std::string TableOutput::CheckOutput(FileWriter& writer) const {
  if (!output_) return {};
  try {
    CheckSaveTarget(*output_, writer);
  } catch (const ExportError& e) {
    return e.what();
  }
  return {};
}

std::string TableOutput::Save(FileWriter& writer) {
  if (!output_) return {};
  try {
    SaveResults(table_, *output_, writer);
  } catch (const ExportError& e) {
    return e.what();
  }
  return {};
}

}  // namespace krevona::cli

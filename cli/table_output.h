// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// --sort and --output: the found files are also collected in a result table, sorted
// by a column after the run (as a header click would) and saved in the format the
// output file's extension selects. Without either option nothing is collected and the
// printer streams alone.
#pragma once

#include <optional>
#include <string>

#include "base/result_sink.h"
#include "base/status.h"
#include "cli/printer.h"
#include "results/result_table.h"

namespace krevona {
class FileWriter;
}

namespace krevona::cli {

// The column of a --sort value ("name", "path", "size", "date"); nullopt otherwise.
std::optional<int> SortColumnByName(const std::string& name);

class TableOutput final : public ResultSink {
 public:
  // sort_column: a column or nullopt; output: the file to save or nullopt.
  TableOutput(Printer& printer, Separators seps, std::optional<int> sort_column,
              std::optional<std::string> output);

  // True when the table is needed: the search then reports to this sink.
  bool active() const { return sort_column_ || output_; }
  // Keeps the row, and prints it at once unless the printed order waits for the sort.
  void AddResultRow(const FoundFile& file) override;
  // After the run, also one that ended in an error: sorts the rows found and prints
  // them in their sorted order (nothing to do without --sort).
  void PrintSorted();
  // PrintSorted after a run that ended in an error, which may be that memory ran out:
  // when there is too little left to sort the rows, they are not printed (the message
  // matters more) and nothing is thrown.
  void PrintSortedAfterError();
  // Whether the output file could be saved, asked before the run so that a wrong -o
  // costs no walk. Fails as the save would.
  Status CheckOutput(FileWriter& writer) const;
  // After a run that did not end in an error: saves the file.
  Status Save(FileWriter& writer);

  const ResultTable& table() const { return table_; }

 private:
  Printer& printer_;
  ResultTable table_;
  std::optional<int> sort_column_;
  std::optional<std::string> output_;
};

}  // namespace krevona::cli

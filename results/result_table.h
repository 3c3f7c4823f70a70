// SPDX-License-Identifier: MIT
// The result table: a header row and one row of four texts per file found, plus the
// raw byte count of each row's file (Sizes).
//
// States: blank (the header and one empty data row, no sizes) after creation and
// after Reset; n data rows after n appends. A row's raw size moves with it wherever
// the row goes. Row numbers count the header as row 0, as a grid view shows them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "results/result_sink.h"
#include "results/value_format.h"

namespace krevona {

enum Column : int { kName = 0, kPath = 1, kSize = 2, kDate = 3, kColumnCount = 4 };

// "Name", "Path", "Size", "Modif.date".
std::string_view HeaderText(int column);

class ResultTable : public ResultSink {
 public:
  explicit ResultTable(Separators seps = {}) : seps_(seps) {}

  // Back to the blank state.
  void Reset();
  void AddResultRow(const FoundFile& file) override;

  // Rows including the header: 2 in the blank state, 1 + data rows otherwise.
  int RowCount() const { return 1 + (blank_ ? 1 : DataRowCount()); }
  // Rows that hold a file (0 in the blank state).
  int DataRowCount() const { return static_cast<int>(rows_.size()); }
  bool IsBlank() const { return blank_; }
  // The text of a cell; row 0 is the header, the blank row's cells are empty.
  std::string Cell(int column, int row) const;
  // Raw byte count of data row k + 1.
  int64_t Size(int k) const { return rows_[static_cast<std::size_t>(k)].size; }
  // Index of the row the next append fills.
  int NextRow() const { return DataRowCount() + 1; }
  // Files appended since the last reset.
  int64_t FoundCount() const { return found_; }

  const Separators& separators() const { return seps_; }

 protected:
  struct Row {
    std::string name;
    uint32_t folder = 0;  // index into folders_: rows of one folder share its text
    int64_t size = 0;
    std::string size_text;
    std::string date;
  };
  std::vector<Row> rows_;
  std::vector<std::string> folders_;

 private:
  Separators seps_;
  bool blank_ = true;
  int64_t found_ = 0;
};

}  // namespace krevona

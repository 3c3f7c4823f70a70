// SPDX-License-Identifier: MIT
// The result table: a header row and one row of four texts per file found, plus the
// raw byte count of each row's file (Sizes).
//
// States: blank (the header and one empty data row, no sizes) after creation and
// after Reset; n data rows after n appends. A row's raw size moves with it wherever
// the row goes. Row numbers count the header as row 0, as a grid view shows them.
//
// Interface for views (the window's grid model sits on this type):
//   read      RowCount(), Cell(column, row), Size(k) (raw bytes of data row k + 1)
//   change    Reset(), AddResultRow(), SortByColumn(), RemoveRow()
//   observe   SetObserver(): one ResultTableObserver learns of every change above,
//             after the table has changed, on the thread that changed it. Appends are
//             told in batches: NotifyAppends() reports the rows appended since the
//             last report (the GUI calls it from the search's pump hook and at the
//             end of a run); a reset, sort or removal reports pending appends first.
// The table is not thread-safe; the GUI runs the search and every view on one thread.
//
// Memory: a row keeps its name, an index into the shared folder texts, the raw size and
// a packed date (56 bytes, plus the name's own block when it is longer than 15 bytes);
// the Size and date texts are formatted when a cell is read. 1,000,000 rows with 20-byte
// names in 10,000 folders take about 105 MB; a sort adds about 30 MB while it runs.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result_sink.h"
#include "results/value_format.h"

namespace krevona {

class TextCollator;

enum Column : int { kName = 0, kPath = 1, kSize = 2, kDate = 3, kColumnCount = 4 };

// "Name", "Path", "Size", "Modif.date".
std::string_view HeaderText(int column);

// Told of each change of a ResultTable, after it happened. Row numbers are grid rows
// (the header is row 0, data rows start at 1). A Qt model can turn these into its
// signals by keeping the row count it last reported and answering rowCount() with it:
// appends become beginInsertRows/endInsertRows (or dataChanged for a filled blank row),
// a removal beginRemoveRows/endRemoveRows, a reorder layoutAboutToBeChanged, then
// changePersistentIndexList with the mapping, then layoutChanged.
class ResultTableObserver {
 public:
  virtual ~ResultTableObserver() = default;
  // Back to the blank state: the header and one empty row.
  virtual void TableReset() {}
  // Rows first..last now hold files. When filled_blank is true the table was blank and
  // row `first` (1) is the former empty row, now filled: it was not inserted, so the row
  // count grew by last - first only.
  virtual void RowsAppended(int first, int last, bool filled_blank) {
    (void)first, (void)last, (void)filled_blank;
  }
  // The data rows were reordered: the row that was row r (r >= 1) is now row
  // new_row[r - 1]. Not called when no row moved. A view moves its current cell with
  // this mapping (and, when that cell moved, shrinks the selection to it).
  virtual void RowsReordered(const std::vector<int>& new_row) { (void)new_row; }
  // Row `row` and its raw size were removed; the rows below it moved up by one.
  virtual void RowRemoved(int row) { (void)row; }
};

class ResultTable : public ResultSink {
 public:
  // collation_locale: the locale of the sort's non-ASCII comparisons (an ICU name such
  // as "de_DE"); empty takes the user's collation locale from the environment.
  explicit ResultTable(Separators seps = {}, std::string collation_locale = {})
      : seps_(seps), collation_locale_(std::move(collation_locale)) {}

  // Back to the blank state.
  void Reset();
  void AddResultRow(const FoundFile& file) override;

  // Rows including the header: 2 in the blank state, 1 + data rows otherwise (1 when
  // every row was removed).
  int RowCount() const { return 1 + (blank_ ? 1 : DataRowCount()); }
  // Rows that hold a file (0 in the blank state).
  int DataRowCount() const { return static_cast<int>(rows_.size()); }
  bool IsBlank() const { return blank_; }
  // The text of a cell; row 0 is the header, the blank row's cells are empty.
  std::string Cell(int column, int row) const;
  // The Name and Path cells of data row `row` (>= 1) without a copy; valid until the
  // next change of the table.
  std::string_view NameOf(int row) const { return RowAt(row).name; }
  std::string_view PathOf(int row) const { return folders_[RowAt(row).folder]; }
  // Raw byte count of data row k + 1.
  int64_t Size(int k) const { return rows_[static_cast<std::size_t>(k)].size; }
  // Index of the row the next append fills: always just below the last row, also after
  // a removal, so no empty row can open up in the middle of the table.
  int NextRow() const { return DataRowCount() + 1; }
  // Files appended since the last reset (removals do not lower it).
  int64_t FoundCount() const { return found_; }

  // Sorts the data rows ascending by the texts of `column` in the header-sort order
  // (results/sort_order.h); each row keeps its raw size. Equal texts keep their relative
  // order, so sorting twice gives the same ascending order. The blank state is left as
  // it is. The first form uses a collator for the table's collation locale, made once
  // for this sort.
  void SortByColumn(int column);
  void SortByColumn(int column, const TextCollator& collator);

  // Removes data row `row` (1 .. RowCount() - 1) with its raw size. False, and nothing
  // changes, for any other row and for the empty row of the blank state (it holds no
  // file). The table may end with the header alone.
  bool RemoveRow(int row);

  // The Name cells of all rows below the header, top to bottom, joined by CR LF, with
  // no line break before the first or after the last ("" in the blank state).
  std::string ResultsText() const;

  // Sets the one observer (nullptr: none), which takes the table as it now is. The
  // table does not own it.
  void SetObserver(ResultTableObserver* observer);
  // Tells the observer of the rows appended since its last notice, as one batch.
  // RowCount() and Cell() already include those rows before the notice.
  void NotifyAppends();

  const Separators& separators() const { return seps_; }

 private:
  // The local modification time, broken down, in 12 bytes.
  struct PackedDate {
    int32_t year = 1980;
    uint8_t month = 1, day = 1, hour = 0, minute = 0, second = 0;
  };
  struct Row {
    std::string name;
    int64_t size = 0;
    PackedDate date;
    uint32_t folder = 0;  // index into folders_: rows of one folder share its text
  };
  const Row& RowAt(int row) const { return rows_[static_cast<std::size_t>(row - 1)]; }
  static LocalDateTime Unpack(const Row& r);

  // A deque, so an append never moves the rows already there: a growing vector would
  // copy a million rows in one go in the middle of a search.
  std::deque<Row> rows_;
  std::vector<std::string> folders_;
  Separators seps_;
  std::string collation_locale_;
  ResultTableObserver* observer_ = nullptr;
  int notified_rows_ = 0;       // data rows the observer was told of
  bool observer_blank_ = true;  // the observer last saw the blank state
  bool blank_ = true;
  int64_t found_ = 0;
};

}  // namespace krevona

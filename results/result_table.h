// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The result table: one row per file found (name, folder, raw size, local modification
// time), numbered from 0 in the table's current order.
//
// The table is a plain store: it knows nothing of a grid's header, of an empty row shown
// before any result, or of who looks at it. Views ask for rows by number and are told
// of changes by whoever makes them (the window's model makes every change but the
// search's appends, and shows those in batches).
//
//   read      RowCount(), Row(i), Text(i, column), FoundCount(), ResultsText()
//   change    Append() (also as the search's ResultSink), Remove(i), SortByColumn(c),
//             ApplyArranged(), Reset()
// The table is not thread-safe: its reads may run on several threads at once (a sort's
// SortedOrder on a worker while the GUI draws), its changes only while nobody reads.
//
// Memory: a row keeps where its name lies in one shared arena of name bytes, an index
// into the shared folder texts, the raw size and a packed date: 32 bytes a row plus the
// name's bytes (a removed row's name stays in the arena until the next reset). The Size
// and date texts are formatted when a cell is read. 1,000,000 rows with 20-byte names
// take about 53 MB. A sort needs more while it runs, for a million rows: 44 MB and a
// group's merge buffer to order the names (40-byte items holding each name's first 32
// bytes, sorted in groups by their first byte; the order), 12 to 60 MB for the other
// columns; then 40 MB to move the rows (their new
// order gathered in one block, the permutation returned). All of it is returned after.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result_sink.h"
#include "results/value_format.h"

namespace krevona {

class TextCollator;

enum Column : int { kName = 0, kPath = 1, kSize = 2, kDate = 3, kColumnCount = 4 };

// One row as the table holds it. The views are valid until the next change of the table.
struct ResultRow {
  std::string_view name;    // bytes as listed
  std::string_view folder;  // the Path cell: without a trailing '/', empty for the root
  int64_t size = 0;         // raw bytes, never the Size text
  LocalDateTime modified;
};

class ResultTable : public ResultSink {
 public:
  // collation_locale: the locale of the sort's non-ASCII comparisons (an ICU name such
  // as "de_DE"); empty takes the user's collation locale from the environment.
  explicit ResultTable(Separators seps = {}, std::string collation_locale = {})
      : seps_(seps), collation_locale_(std::move(collation_locale)) {}

  // No rows, and a found count of 0.
  void Reset();
  // Adds a row below the last one (also after a removal, so no gap can open up).
  void Append(const FoundFile& file);
  void AddResultRow(const FoundFile& file) override { Append(file); }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  // Row i, 0 <= i < RowCount().
  ResultRow Row(int i) const;
  // The text of a cell of row i as a grid shows it: Name and Path as stored, Size and
  // the date formatted with the table's separators.
  std::string Text(int i, int column) const;
  // Files appended since the last reset (removals do not lower it).
  int64_t FoundCount() const { return found_; }

  // Sorts the rows ascending by the texts of `column` in the header-sort order
  // (results/sort_order.h). Equal texts keep their relative order, so sorting twice
  // gives the same ascending order. Returns the permutation applied: the row now at k
  // was row order[k] before; empty when no row moved. The first form uses a collator
  // for the table's collation locale, made once for this sort.
  std::vector<int> SortByColumn(int column);
  std::vector<int> SortByColumn(int column, const TextCollator& collator);

  // SortByColumn in steps, for a sort done on another thread while the table's owner
  // goes on reading it: SortedOrder and ArrangeRows only read the table, ApplyArranged
  // puts the result in place at once. Nothing may change the table in between.
  // The stable ascending order of the rows by `column`: the row at k goes to order[k].
  std::vector<uint32_t> SortedOrder(int column, const TextCollator& collator) const;
  // A copy of the rows in SortedOrder's order (32 bytes a row; the names stay where they
  // are); empty when no row moves.
  class ArrangedRows;
  ArrangedRows ArrangeRows(const std::vector<uint32_t>& order) const;
  // Puts the arranged rows in place of the table's and returns the permutation as
  // SortByColumn does; empty, and nothing changes, when no row moved.
  std::vector<int> ApplyArranged(ArrangedRows arranged);
  // The locale SortByColumn collates in ("" for the user's).
  const std::string& collation_locale() const { return collation_locale_; }

  // Removes row i; false, and nothing changes, when there is no row i.
  bool Remove(int i);

  // The names of all rows, top to bottom, joined by CR LF, with no line break before
  // the first or after the last ("" without rows).
  std::string ResultsText() const;

  const Separators& separators() const { return seps_; }

 private:
  // Name bytes, appended in 1 MiB chunks that never move. A place is the chunk's number
  // times 1 MiB plus the offset in it; a text longer than a chunk gets a chunk of its own.
  class TextArena {
   public:
    uint64_t Add(std::string_view text);
    std::string_view At(uint64_t place, uint32_t size) const {
      if (size == 0) return {};
      return {chunks_[place >> kChunkBits].get() + (place & (kChunkSize - 1)), size};
    }
    void Clear();

   private:
    static constexpr int kChunkBits = 20;
    static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkBits;
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::size_t used_ = kChunkSize;  // bytes taken in the last chunk
  };
  struct StoredRow {
    uint64_t name_at = 0;  // place in names_
    uint32_t name_size = 0;
    uint32_t folder = 0;  // index into folders_: rows of one folder share its text
    int64_t size = 0;
    uint64_t date = 0;  // PackDate's form
  };
  const StoredRow& At(int i) const { return rows_[static_cast<std::size_t>(i)]; }
  std::string_view NameOf(const StoredRow& r) const { return names_.At(r.name_at, r.name_size); }
  // The year in the high 32 bits, then month, day, hour, minute and second in 6 bits each.
  static uint64_t PackDate(const LocalDateTime& t);
  static LocalDateTime UnpackDate(uint64_t packed);
  std::vector<uint32_t> NameOrder(const TextCollator& collator) const;
  // By the Size texts, compared as numbers; empty when a text does not allow that.
  std::vector<uint32_t> SizeOrder() const;

  // A deque, so an append never moves the rows already there: a growing vector would
  // copy a million rows in one go in the middle of a search.
  std::deque<StoredRow> rows_;
  TextArena names_;
  std::vector<std::string> folders_;
  Separators seps_;
  std::string collation_locale_;
  int64_t found_ = 0;
};

class ResultTable::ArrangedRows {
  friend class ResultTable;
  std::deque<StoredRow> rows_;
  std::vector<int> order_;
};

}  // namespace krevona

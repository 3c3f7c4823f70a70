// SPDX-License-Identifier: MIT
#include "results/result_table.h"

namespace krevona {

std::string_view HeaderText(int column) {
  static constexpr std::string_view kHeaders[] = {"Name", "Path", "Size", "Modif.date"};
  return kHeaders[column];
}

void ResultTable::Reset() {
  rows_.clear();
  folders_.clear();
  blank_ = true;
  found_ = 0;
}

void ResultTable::AddResultRow(const FoundFile& file) {
  // Files arrive folder by folder, so comparing with the last folder is enough to share.
  if (folders_.empty() || folders_.back() != file.folder) folders_.emplace_back(file.folder);
  Row row;
  row.name.assign(file.name);
  row.folder = static_cast<uint32_t>(folders_.size() - 1);
  row.size = file.size;
  row.size_text = FormatSize(file.size, seps_.decimal);
  row.date = FormatDateText(file.modified, seps_.time);
  rows_.push_back(std::move(row));
  blank_ = false;
  ++found_;
}

std::string ResultTable::Cell(int column, int row) const {
  if (row == 0) return std::string(HeaderText(column));
  if (blank_) return {};
  const Row& r = rows_[static_cast<std::size_t>(row - 1)];
  switch (column) {
    case kName: return r.name;
    case kPath: return folders_[r.folder];
    case kSize: return r.size_text;
    default: return r.date;
  }
}

}  // namespace krevona

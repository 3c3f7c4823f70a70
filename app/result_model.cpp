// SPDX-License-Identifier: MIT
#include "app/result_model.h"

namespace krevona::app {

namespace {
QString Text(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
}  // namespace

ResultModel::ResultModel(ResultTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
  table_.SetObserver(this);
  shown_rows_ = table_.RowCount() - 1;
}

ResultModel::~ResultModel() { table_.SetObserver(nullptr); }

int ResultModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shown_rows_;
}

int ResultModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_rows_) return {};
  const int row = index.row() + 1;
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != kRawTextRole) return {};
  if (table_.IsBlank() || row >= table_.RowCount()) {
    return role == kRawTextRole ? QVariant(QByteArray()) : QVariant(QString());
  }
  std::string_view bytes;
  std::string formatted;
  switch (index.column()) {
    case kName: bytes = table_.NameOf(row); break;
    case kPath: bytes = table_.PathOf(row); break;
    default:
      formatted = table_.Cell(index.column(), row);
      bytes = formatted;
  }
  if (role == kRawTextRole) return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return Text(bytes);
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return Text(HeaderText(section));
  return {};
}

Qt::ItemFlags ResultModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

int ResultModel::SortByColumn(int column, int follow_row) {
  last_order_.clear();
  table_.SortByColumn(column);
  if (follow_row < 0 || last_order_.empty()) return follow_row;
  return last_order_[static_cast<std::size_t>(follow_row)] - 1;
}

// The table tells of each change after making it; the views only ever read rows up to
// shown_rows_, which changes inside the begin/end brackets below.

void ResultModel::TableReset() {
  beginResetModel();
  shown_rows_ = table_.RowCount() - 1;
  endResetModel();
}

void ResultModel::RowsAppended(int first, int last, bool filled_blank) {
  if (filled_blank) {
    // The first file fills the blank row instead of adding one.
    emit dataChanged(index(first - 1, 0), index(first - 1, kColumnCount - 1));
    ++first;
  }
  if (last < first) return;
  beginInsertRows({}, first - 1, last - 1);
  shown_rows_ = last;
  endInsertRows();
}

void ResultModel::RowsReordered(const std::vector<int>& new_row) {
  // The selection keeps its row numbers, so persistent indexes are left where they are;
  // the window moves the current cell with its file.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  last_order_ = new_row;
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ResultModel::RowRemoved(int row) {
  beginRemoveRows({}, row - 1, row - 1);
  shown_rows_ = table_.RowCount() - 1;
  endRemoveRows();
}

}  // namespace krevona::app

// SPDX-License-Identifier: MIT
#include "app/result_model.h"

namespace krevona::app {

ResultModel::ResultModel(WindowTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
  shown_rows_ = table_.RowCount() - 1;
  shown_blank_ = table_.IsBlank();
}

int ResultModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shown_rows_;
}

int ResultModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_rows_) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return QString::fromStdString(table_.Cell(index.column(), index.row() + 1));
    case kRawTextRole: {
      const std::string cell = table_.Cell(index.column(), index.row() + 1);
      return QByteArray(cell.data(), static_cast<qsizetype>(cell.size()));
    }
    default:
      return {};
  }
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    const std::string_view text = HeaderText(section);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }
  return {};
}

Qt::ItemFlags ResultModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ResultModel::ResetTable() {
  beginResetModel();
  table_.Reset();
  shown_rows_ = table_.RowCount() - 1;
  shown_blank_ = true;
  endResetModel();
}

void ResultModel::FlushNewRows() {
  if (shown_blank_ && !table_.IsBlank()) {
    // The first file fills the blank row instead of adding one.
    shown_blank_ = false;
    emit dataChanged(index(0, 0), index(0, kColumnCount - 1));
  }
  const int rows = table_.RowCount() - 1;
  if (rows > shown_rows_) {
    beginInsertRows({}, shown_rows_, rows - 1);
    shown_rows_ = rows;
    endInsertRows();
  }
}

int ResultModel::SortByColumn(int column, int follow_row) {
  FlushNewRows();
  if (table_.IsBlank() || table_.DataRowCount() < 2) return follow_row;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const std::vector<int> order = table_.SortByColumn(column);
  // Persistent indexes (the current cell, the selection) deliberately keep their row
  // numbers; the window moves the current cell itself.
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  if (follow_row < 0) return -1;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (order[k] == follow_row) return static_cast<int>(k);
  }
  return follow_row;
}

}  // namespace krevona::app

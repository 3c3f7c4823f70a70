// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/result_model.h"

#include <QItemSelectionModel>

namespace krevona::app {

namespace {
QString Text(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
}  // namespace

QString ResultModel::HeaderText(int column) {
  static constexpr const char* kHeaders[] = {"Name", "Path", "Size", "Modif.date"};
  return QString::fromLatin1(kHeaders[column]);
}

ResultModel::ResultModel(ResultTable& table, QObject* parent)
    : QAbstractTableModel(parent),
      table_(table),
      shown_rows_(table.RowCount()),
      blank_(table.RowCount() == 0) {}

int ResultModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return blank_ ? 1 : shown_rows_;
}

int ResultModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != kRawTextRole) return {};
  const int row = index.row();
  if (blank_ || row >= table_.RowCount()) {
    return role == kRawTextRole ? QVariant(QByteArray()) : QVariant(QString());
  }
  std::string_view bytes;
  std::string formatted;
  switch (index.column()) {
    case kName: bytes = table_.Row(row).name; break;
    case kPath: bytes = table_.Row(row).folder; break;
    default: formatted = table_.Text(row, index.column()); bytes = formatted;
  }
  if (role == kRawTextRole) return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return Text(bytes);
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return HeaderText(section);
  return {};
}

Qt::ItemFlags ResultModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// The views only ever read rows below rowCount(), which changes inside the begin/end
// brackets below.

void ResultModel::Reset() {
  beginResetModel();
  table_.Reset();
  shown_rows_ = 0;
  blank_ = true;
  endResetModel();
}

void ResultModel::ShowNewRows() {
  const int rows = table_.RowCount();
  if (rows <= shown_rows_) return;
  int first = shown_rows_;
  if (blank_) {
    // The first file fills the empty row instead of adding one.
    blank_ = false;
    shown_rows_ = 1;
    emit dataChanged(index(0, 0), index(0, kColumnCount - 1));
    first = 1;
  }
  if (rows <= first) return;
  beginInsertRows({}, first, rows - 1);
  shown_rows_ = rows;
  endInsertRows();
}

void ResultModel::SortByColumn(int column, QItemSelectionModel* selection) {
  if (table_.RowCount() < 2) return;  // nothing can move
  ShowNewRows();
  const std::vector<int> order = table_.SortByColumn(column);
  if (order.empty()) return;
  // The selection keeps its row numbers, so persistent indexes are left where they are.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  if (!selection) return;
  const QModelIndex current = selection->currentIndex();
  if (!current.isValid()) return;
  int moved_to = 0;
  while (order[static_cast<std::size_t>(moved_to)] != current.row()) ++moved_to;
  if (moved_to == current.row()) return;
  // The current file stays current; the selection shrinks to its cell.
  selection->setCurrentIndex(index(moved_to, current.column()),
                             QItemSelectionModel::ClearAndSelect);
}

bool ResultModel::RemoveRow(int row) {
  ShowNewRows();
  if (blank_ || row < 0 || row >= shown_rows_) return false;
  beginRemoveRows({}, row, row);
  table_.Remove(row);
  --shown_rows_;
  endRemoveRows();
  return true;
}

}  // namespace krevona::app

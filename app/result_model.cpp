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

QString ResultModel::HeaderText(int column) { return Text(form::GridRows::HeaderText(column)); }

ResultModel::ResultModel(form::GridRows& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), view_rows_(rows.RowCount()) {}

ResultModel::ResultModel(ResultTable& table, QObject* parent)
    : QAbstractTableModel(parent),
      own_rows_(std::make_unique<form::GridRows>(table, *this)),
      rows_(*own_rows_),
      view_rows_(rows_.RowCount()) {}

ResultModel::~ResultModel() = default;

int ResultModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : view_rows_;
}

int ResultModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != kRawTextRole) return {};
  const int row = index.row();
  // The empty row, and (while a change is being reported) a row the table no longer has.
  if (!rows_.ShowsFile(row) || row >= table().RowCount()) {
    return role == kRawTextRole ? QVariant(QByteArray()) : QVariant(QString());
  }
  std::string_view bytes;
  std::string formatted;
  switch (index.column()) {
    case kName: bytes = table().Row(row).name; break;
    case kPath: bytes = table().Row(row).folder; break;
    default: formatted = table().Text(row, index.column()); bytes = formatted;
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

void ResultModel::SortByColumn(int column, QItemSelectionModel* selection) {
  const std::vector<int> order = rows_.SortByColumn(column);
  if (order.empty() || !selection) return;
  const QModelIndex current = selection->currentIndex();
  if (!current.isValid()) return;
  const int moved_to = form::RowAfterSort(order, current.row());
  if (moved_to == current.row()) return;
  // The current file stays current; the selection shrinks to its cell.
  selection->setCurrentIndex(index(moved_to, current.column()),
                             QItemSelectionModel::ClearAndSelect);
}

// The views only ever read rows below rowCount(), which changes inside the begin/end
// brackets below; the rows have changed already, so data() guards against a row the
// table no longer has.

void ResultModel::RowsReset() {
  beginResetModel();
  view_rows_ = 1;
  endResetModel();
}

void ResultModel::BlankRowFilled() { emit dataChanged(index(0, 0), index(0, kColumnCount - 1)); }

void ResultModel::RowsAppended(int first, int count) {
  beginInsertRows({}, first, first + count - 1);
  view_rows_ = first + count;
  endInsertRows();
}

void ResultModel::RowsReordered() {
  // The selection keeps its row numbers, so persistent indexes are left where they are.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ResultModel::RowRemoved(int row) {
  beginRemoveRows({}, row, row);
  --view_rows_;
  endRemoveRows();
}

}  // namespace krevona::app

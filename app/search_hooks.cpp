// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/search_hooks.h"

#include <QCoreApplication>
#include <algorithm>

namespace krevona::app {

namespace {
// Feeds a running search from the window: each field is mirrored into a plain string, and a
// throttled pump lets new edits arrive. The first copy is made by hand because textChanged reports
// only later edits. The lambda holds a reference, so `bytes` must stay in place while the edit can
// still emit.
void Track(QLineEdit* edit, std::string& bytes) {
  bytes = edit->text().toStdString();
  QObject::connect(edit, &QLineEdit::textChanged,
                   [&bytes](const QString& text) { bytes = text.toStdString(); });
}
}  // namespace

EditCriteria::EditCriteria(QLineEdit* name, QLineEdit* min_size, QLineEdit* max_size,
                           QLineEdit* exclude) {
  Track(name, name_);
  Track(min_size, min_size_);
  Track(max_size, max_size_);
  Track(exclude, exclude_);
}

void WindowPump::Pump(const WalkProgress& /*progress*/) {
  const Clock::time_point start = Clock::now();
  if (start < next_events_) return;
  const bool show_rows = start >= next_rows_;
  if (show_rows) model_.ShowNewRows();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  ++passes_;
  const Clock::time_point end = Clock::now();
  next_events_ = end + kEventInterval;
  // Both times count from the end of the pass, so a slow pass does not make the next one due at
  // once. The row gap is 20 times the pass's cost, at least 100 ms: 3 ms gives 100, 30 ms gives
  // 600.
  if (show_rows) next_rows_ = end + std::max<Clock::duration>(kRowInterval, 20 * (end - start));
}

}  // namespace krevona::app

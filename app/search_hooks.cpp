// SPDX-License-Identifier: MIT
#include "app/search_hooks.h"

#include <QCoreApplication>

namespace krevona::app {

namespace {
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

void WindowPump::Pump(const WalkProgress&) {
  if (Clock::now() < next_) return;
  model_.FlushNewRows();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  ++passes_;
  next_ = Clock::now() + interval_;
}

}  // namespace krevona::app

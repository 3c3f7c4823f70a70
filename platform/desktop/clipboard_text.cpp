// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "platform/desktop/clipboard_text.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace krevona {

std::string ValidUtf8(std::string_view text) {
  // Qt's decoder gives one U+FFFD for every byte it cannot place in a sequence.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

void SetClipboardText(QMimeData& mime, std::string_view text) {
  const std::string utf8 = ValidUtf8(text);
  const QByteArray bytes(utf8.data(), static_cast<qsizetype>(utf8.size()));
  mime.setData(QStringLiteral("text/plain"), bytes);
  mime.setData(QStringLiteral("text/plain;charset=utf-8"), bytes);
}

void CopyTextToClipboard(std::string_view text) {
  auto* mime = new QMimeData;
  SetClipboardText(*mime, text);
  QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}

}  // namespace krevona

// SPDX-License-Identifier: MIT
#include "platform/desktop/clipboard_text.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace krevona {

void CopyTextToClipboard(std::string_view text) {
  auto* mime = new QMimeData;
  mime->setData(QStringLiteral("text/plain"),
                QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}

}  // namespace krevona

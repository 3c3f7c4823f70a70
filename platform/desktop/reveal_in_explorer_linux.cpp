// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Showing a file selected in the file manager through the freedesktop FileManager1 D-Bus
// interface (Nautilus, Dolphin, Thunar, Nemo and Caja offer it). The call is
// asynchronous so a slow or hung file manager never freezes the window; when no file
// manager answers, or there is no session bus, the file's folder is opened instead,
// which is the closest a desktop without that interface gets.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "platform/desktop/file_uri.h"
#include "platform/desktop/shell_services.h"

namespace krevona {

namespace {

constexpr int kShowItemsTimeoutMs = 5000;

void OpenFolderOf(const std::string& path, const std::function<void()>& done) {
  OpenWithShell(ParentFolder(path));
  // Always from the event loop, as when the bus answers, so callers see one order.
  if (done) QTimer::singleShot(0, done);
}

}  // namespace

void RevealInExplorer(const std::string& path, std::function<void()> done) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    OpenFolderOf(path, done);
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"),
      QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  // The URI is plain ASCII (every other byte is percent-encoded), so the file manager
  // decodes the original bytes whatever their encoding.
  call << QStringList{QString::fromLatin1(FileUri(path))} << QString();
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kShowItemsTimeoutMs));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                   [path, done = std::move(done)](QDBusPendingCallWatcher* w) {
                     // No owner of the name, no activatable service, an error or no
                     // answer in time: the folder is the best we can still show.
                     if (w->isError()) {
                       OpenFolderOf(path, done);
                     } else if (done) {
                       done();
                     }
                     w->deleteLater();
                   });
}

}  // namespace krevona

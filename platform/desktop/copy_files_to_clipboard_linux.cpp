// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Files on the clipboard, and dragged out of the window, in the forms Linux file
// managers paste and take in a drop:
//   text/uri-list                 one URI per line, each ended by CR LF (RFC 2483):
//                                 Dolphin, PCManFM and most toolkits
//   x-special/gnome-copied-files  "copy", then the URIs, joined by LF, none at the end:
//   x-special/mate-copied-files   Nautilus, Nemo, Thunar, Caja
//   text/plain                    the paths joined by LF, for pasting into text fields
// URIs are built from the raw path bytes, percent-encoded, so pasting files reaches the
// very files; the text forms are valid UTF-8 (see clipboard_text.h).
#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/stat.h>

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/desktop/clipboard_text.h"
#include "platform/desktop/file_uri.h"
#include "platform/desktop/files_mime_data.h"
#include "platform/desktop/shell_services.h"

namespace krevona {

namespace {

QByteArray Bytes(const std::string& s) { return {s.data(), static_cast<qsizetype>(s.size())}; }

// Whether the path can be put on the clipboard; a failure's message is the system's
// reason alone, as the error box shows it.
Status Reachable(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return Status::Failure(std::strerror(errno), path);
  return Status::Success();
}

}  // namespace

Status FilesMimeData(const std::string& folder, const std::vector<std::string>& names,
                     QMimeData& mime) {
  if (Status reachable = Reachable(folder); !reachable.ok()) return reachable;
  QByteArray uri_list;
  QByteArray copied = "copy";
  std::string plain;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An empty name would stand for the base folder itself, which is not one of the
    // selected files.
    if (names[i].empty()) return Status::Failure(std::strerror(EINVAL));
    const std::string path = folder + '/' + names[i];
    if (Status reachable = Reachable(path); !reachable.ok()) return reachable;
    const QByteArray uri = Bytes(FileUri(path));
    uri_list += uri + "\r\n";
    copied += '\n' + uri;
    if (i > 0) plain += '\n';
    plain += path;
  }
  mime.setData(QStringLiteral("text/uri-list"), uri_list);
  mime.setData(QStringLiteral("x-special/gnome-copied-files"), copied);
  mime.setData(QStringLiteral("x-special/mate-copied-files"), copied);
  SetClipboardText(mime, plain);
  return Status::Success();
}

Status CopyFilesToClipboard(const std::string& folder, const std::vector<std::string>& names) {
  if (folder.empty() || names.empty()) return Status::Success();
  auto mime = std::make_unique<QMimeData>();
  if (Status made = FilesMimeData(folder, names, *mime); !made.ok()) return made;
  QGuiApplication::clipboard()->setMimeData(mime.release(), QClipboard::Clipboard);
  return Status::Success();
}

}  // namespace krevona

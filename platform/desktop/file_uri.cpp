// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "platform/desktop/file_uri.h"

#include <QByteArray>

namespace krevona {

namespace {

// Percent-encodes a path byte by byte without decoding it; FileUrl parses that same text, while
// ParentFolder only cuts the string and never looks at the disk.
bool KeptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string FileUri(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  uri.reserve(uri.size() + path.size() * 3);
  for (char ch : path) {
    // Unsigned, since a negative char would give a negative index into kHex below; byte 0xE9 gives
    // 14 and 9, so "%E9".
    const auto c = static_cast<unsigned char>(ch);
    if (KeptAsIs(c)) {
      uri += ch;
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

QUrl FileUrl(std::string_view path) {
  const std::string uri = FileUri(path);
  return QUrl::fromEncoded(QByteArray(uri.data(), static_cast<qsizetype>(uri.size())),
                           QUrl::StrictMode);
}

std::string ParentFolder(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  // For "/a" the cut below would leave an empty text instead of the root.
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace krevona

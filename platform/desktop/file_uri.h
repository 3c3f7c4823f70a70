// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// file: URIs built from the raw bytes of a path. Qt's own QUrl::fromLocalFile starts
// from a decoded QString, which turns bytes that are not UTF-8 into U+FFFD and so names
// another file; here every byte outside the unreserved set is percent-encoded itself.
#pragma once

#include <string>
#include <string_view>

#include <QUrl>

namespace krevona {

// "file://" and the path with every byte but A-Z a-z 0-9 - . _ ~ / percent-encoded
// (upper-case hex). The path is expected to be absolute.
std::string FileUri(std::string_view path);

// The same URI as a QUrl; QUrl keeps percent-encoded bytes that are not UTF-8 as they
// are, so toEncoded() gives the bytes back.
QUrl FileUrl(std::string_view path);

// The folder that holds the path: everything before its last '/', or "/" for a file in
// the root ("." for a bare name).
std::string ParentFolder(std::string_view path);

}  // namespace krevona

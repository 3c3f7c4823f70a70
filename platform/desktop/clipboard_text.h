// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Plain text on the clipboard: the "Copy results" list, and the text form of files put
// on the clipboard.
//
// Text targets promise UTF-8 (the X server hands text/plain out as UTF8_STRING too), so
// the text is made valid UTF-8 first: a byte that does not belong to a UTF-8 sequence
// becomes U+FFFD. Names that are not UTF-8 are thus readable when pasted; the exact
// bytes of a file travel in the clipboard's URI formats instead.
#pragma once

#include <string>
#include <string_view>

class QMimeData;

namespace krevona {

// The text as valid UTF-8: each byte that is not part of a UTF-8 sequence replaced by
// U+FFFD, everything else unchanged.
std::string ValidUtf8(std::string_view text);

// Sets the text formats of the data: text/plain and text/plain;charset=utf-8, both
// holding ValidUtf8(text).
void SetClipboardText(QMimeData& mime, std::string_view text);

// Replaces the clipboard's content with the text, also when it is empty.
void CopyTextToClipboard(std::string_view text);

}  // namespace krevona

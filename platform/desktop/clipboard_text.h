// SPDX-License-Identifier: MIT
// Plain text on the clipboard, as the bytes it was given: the "Copy results" list.
#pragma once

#include <string_view>

namespace krevona {

// Replaces the clipboard's content with the text, also when it is empty. Programs that
// ask for text/plain get the bytes unchanged; those that ask for UTF-8 text get them
// decoded, a byte that is not UTF-8 shown as U+FFFD.
void CopyTextToClipboard(std::string_view text);

}  // namespace krevona

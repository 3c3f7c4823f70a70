// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Escaping of texts for JSON, XML and HTML documents.
//
// The texts are often file names and folders: bytes that need not be valid UTF-8. The
// documents must stay valid, so every ill-formed UTF-8 sequence becomes U+FFFD (one per
// maximal ill-formed subpart). Formats that keep raw bytes (CSV, INI, the path list)
// do not come here, so that the paths they hold still lead to the files.
#pragma once

#include <string>
#include <string_view>

namespace krevona {

// A JSON string literal: quotes around the text; backslash, double quote and U+0000 to
// U+001F escaped; ill-formed UTF-8 replaced.
std::string JsonQuote(std::string_view text);

// Element text for XML: "&" as "&amp;", "<" as "&lt;", the ">" of a "]]>" as "&gt;",
// and a carriage return as "&#13;" (a reader turns a raw one into a line feed);
// characters XML 1.0 cannot carry (C0 controls other than tab, line feed and carriage
// return, U+FFFE, U+FFFF) and ill-formed UTF-8 become U+FFFD.
std::string XmlEscape(std::string_view text);

// Cell text for HTML: "&", "<", ">" and the double quote as character references;
// characters HTML text may not hold (controls other than tab, line feed and carriage
// return, so form feed, DEL and U+0080 to U+009F too, and the noncharacters U+FDD0 to
// U+FDEF and U+nFFFE, U+nFFFF) and ill-formed UTF-8 become U+FFFD.
std::string HtmlEscape(std::string_view text);

}  // namespace krevona

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "base/text_escape.h"

#include "base/utf8.h"

namespace krevona {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// True for a character XML 1.0 cannot hold: a C0 control other than tab, line feed and
// carriage return, or U+FFFE or U+FFFF.
bool IsOutsideXml(std::string_view ch) {
  const auto c = static_cast<unsigned char>(ch[0]);
  if (c < 0x20) return c != '\t' && c != '\n' && c != '\r';
  return ch == "\xEF\xBF\xBE" || ch == "\xEF\xBF\xBF";
}

// True for a character HTML text may not hold: a control other than tab, line feed and
// carriage return (form feed included, which the parsers that follow XML's character
// rules drop), or a noncharacter.
bool IsOutsideHtml(std::string_view ch) {
  std::size_t pos = 0;
  const char32_t cp = DecodeUtf8(ch, pos);
  if (cp < 0x20) return cp != '\t' && cp != '\n' && cp != '\r';
  return (cp >= 0x7F && cp <= 0x9F) || (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

}  // namespace

std::string JsonQuote(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  ForEachValidUtf8(text, [&](std::string_view ch) {
    const auto c = static_cast<unsigned char>(ch[0]);
    if (c == '\\') out += "\\\\";
    else if (c == '"') out += "\\\"";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c == '\b') out += "\\b";
    else if (c == '\f') out += "\\f";
    else if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out.append(ch);
    }
  });
  out += '"';
  return out;
}

std::string XmlEscape(std::string_view text) {
  std::string out;
  ForEachValidUtf8(text, [&](std::string_view ch) {
    const auto c = static_cast<unsigned char>(ch[0]);
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>' && out.size() >= 2 && out.ends_with("]]")) out += "&gt;";
    else if (c == '\r') out += "&#13;";  // a reader turns a raw CR into a line feed
    else if (IsOutsideXml(ch)) out.append(kReplacement);
    else out.append(ch);
  });
  return out;
}

std::string HtmlEscape(std::string_view text) {
  std::string out;
  ForEachValidUtf8(text, [&](std::string_view ch) {
    switch (ch[0]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out.append(IsOutsideHtml(ch) ? kReplacement : ch);
    }
  });
  return out;
}

}  // namespace krevona

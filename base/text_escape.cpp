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
      default: out.append(ch);
    }
  });
  return out;
}

}  // namespace krevona

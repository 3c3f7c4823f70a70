// SPDX-License-Identifier: MIT
#include "export/export_text.h"

namespace krevona {
namespace {

// Makes text fit for the export formats. Each public function runs its input through
// ForEachCharacter, which splits it with WellFormedLength and puts U+FFFD in place of every
// ill-formed part. The escapers therefore see whole, valid characters and differ only in what they
// replace.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at text[pos], or 0 with `skip` set to the
// length of the maximal ill-formed subpart there (at least 1).
std::size_t WellFormedLength(std::string_view text, std::size_t pos, std::size_t& skip) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b0 = byte(pos);
  skip = 1;
  if (b0 < 0x80) return 1;
  std::size_t len;
  // A narrowed range rejects overlong forms, surrogates and values past U+10FFFF at the second
  // byte: E0 80 80 fails there with skip 1 and ends as three replacements.
  unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) len = 2;
  else if (b0 == 0xE0) len = 3, lo = 0xA0;
  else if (b0 >= 0xE1 && b0 <= 0xEC) len = 3;
  else if (b0 == 0xED) len = 3, hi = 0x9F;  // no surrogates
  else if (b0 >= 0xEE && b0 <= 0xEF) len = 3;
  else if (b0 == 0xF0) len = 4, lo = 0x90;
  else if (b0 >= 0xF1 && b0 <= 0xF3) len = 4;
  else if (b0 == 0xF4) len = 4, hi = 0x8F;  // up to U+10FFFF
  else return 0;
  for (std::size_t i = 1; i < len; ++i) {
    if (pos + i >= text.size()) return 0;
    const unsigned char b = byte(pos + i);
    const bool fits = i == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
    if (!fits) return 0;
    // Counts the bytes accepted so far, so a cut-off sequence is replaced as one: E2 82 41 gives
    // skip 2, one replacement, and 41 is then read as a character of its own.
    skip = i + 1;
  }
  return len;
}

// Calls emit(sequence) for every well-formed character and emit(kReplacement) for every
// ill-formed subpart.
template <typename Emit>
void ForEachCharacter(std::string_view text, Emit emit) {
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t skip;
    const std::size_t len = WellFormedLength(text, pos, skip);
    if (len == 0) {
      emit(kReplacement);
      pos += skip;
    } else {
      emit(text.substr(pos, len));
      pos += len;
    }
  }
}

}  // namespace

void AppendValidUtf8(std::string& out, std::string_view text) {
  ForEachCharacter(text, [&](std::string_view ch) { out.append(ch); });
}

std::string JsonQuote(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  ForEachCharacter(text, [&](std::string_view ch) {
    // The first byte is enough: a multi-byte character starts at 0xC2 or above and so matches none
    // of the tests below.
    const unsigned char c = static_cast<unsigned char>(ch[0]);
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
  ForEachCharacter(text, [&](std::string_view ch) {
    const unsigned char c = static_cast<unsigned char>(ch[0]);
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>' && out.size() >= 2 && out.ends_with("]]")) out += "&gt;";
    else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') out.append(kReplacement);
    else if (ch == "\xEF\xBF\xBE" || ch == "\xEF\xBF\xBF") out.append(kReplacement);
    else out.append(ch);
  });
  return out;
}

std::string HtmlEscape(std::string_view text) {
  std::string out;
  ForEachCharacter(text, [&](std::string_view ch) {
    // An apostrophe passes through, so the result fits element text and double-quoted attribute
    // values, not single-quoted ones.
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

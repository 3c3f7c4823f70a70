// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Reads a fuzzer's input as a sequence of small values and texts.
//
// Texts end at a backslash followed by any byte but a backslash; two backslashes stand
// for one. So a seed file is mostly readable ("*.txt\ name.txt") and the mutator can grow
// or shrink a text without moving every later value. A read past the end gives 0, false
// or the empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace krevona::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ >= size_; }

  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  bool Flag() { return (Byte() & 1) != 0; }

  // A number from 0 to max, from as few bytes as max needs.
  uint64_t Number(uint64_t max) {
    uint64_t value = 0;
    for (uint64_t range = max; range != 0; range >>= 8) value = (value << 8) | Byte();
    return max == UINT64_MAX ? value : value % (max + 1);
  }

  // The next text, up to its terminating backslash pair or the end of the input.
  std::string Text() {
    std::string out;
    while (pos_ < size_) {
      const char c = static_cast<char>(data_[pos_++]);
      if (c == '\\') {
        if (pos_ < size_ && data_[pos_] == '\\') {
          out += '\\';
          ++pos_;
          continue;
        }
        if (pos_ < size_) ++pos_;  // the byte after the backslash ends the text with it
        break;
      }
      out += c;
    }
    return out;
  }

  // Everything not read yet.
  std::string_view Rest() {
    const std::string_view rest(reinterpret_cast<const char*>(data_) + pos_, size_ - pos_);
    pos_ = size_;
    return rest;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Prints what disagreed and aborts, which libFuzzer reports as a crash with the input.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

inline void Check(bool ok, const std::string& what) {
  if (!ok) Fail(what);
}

// A byte text as a C string literal's body, for messages; a long one is cut short (the
// failing input is kept whole beside the message anyway).
inline std::string Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  constexpr std::size_t kShown = 300;
  std::string out = "\"";
  for (const char ch : text.substr(0, kShown)) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  out += '"';
  if (text.size() > kShown) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace krevona::fuzz

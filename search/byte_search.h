// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The in-memory search for a needle in a block of bytes.
//
// The searches give the first position at which the needle starts. They filter
// candidate positions on the needle's two rarest bytes (both case forms of each in the
// ignore-case search), sixteen positions at a time (32 with AVX2), and confirm each
// candidate byte by byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace krevona {

// True when needle lies whole in window at position i.
bool MatchAt(std::string_view needle, std::string_view window, std::size_t i);

// True when every byte of the window from i on equals the lower or the upper needle's
// byte at that place, over the lower needle's length; where the upper needle is shorter
// only the lower byte counts.
bool MatchAtNoCase(std::string_view lower, std::string_view upper, std::string_view window,
                   std::size_t i);

// The first position at which needle occurs in window, or -1.
std::ptrdiff_t FindBytes(std::string_view needle, std::string_view window);

// The first position at which MatchAtNoCase holds, or -1.
std::ptrdiff_t FindBytesNoCase(std::string_view lower, std::string_view upper,
                               std::string_view window);

// Caps the vector filters the searches use: 2 AVX2 where the processor has it (the
// default), 1 SSE2, 0 none. For tests of every path on any machine.
void LimitVectorFilters(int level);

// A needle (or a lower/upper pair) made ready for repeated searches.
class BytePattern {
 public:
  BytePattern() = default;
  // An exact needle.
  explicit BytePattern(std::string_view needle);
  // A lower-case needle and its upper-case partner.
  BytePattern(std::string_view lower, std::string_view upper);

  std::size_t size() const { return lower_.size(); }
  // The first position of the pattern in data[0, n), or -1.
  std::ptrdiff_t Find(const unsigned char* data, std::size_t n) const;
  // True when the pattern matches the size() bytes at `at`.
  bool Confirm(const unsigned char* at) const;

  // The filter: two positions of the needle, each with the two bytes it accepts.
  std::size_t offset1() const { return offset1_; }
  std::size_t offset2() const { return offset2_; }
  unsigned char first1() const { return first1_; }
  unsigned char second1() const { return second1_; }
  unsigned char first2() const { return first2_; }
  unsigned char second2() const { return second2_; }
  bool two_case() const { return two_case_; }

 private:
  void ChooseFilter();

  std::string lower_;
  std::string other_;  // the byte each position also accepts (the lower one where none)
  bool two_case_ = false;
  // The two positions tested first, each with the two bytes it accepts.
  std::size_t offset1_ = 0, offset2_ = 0;
  unsigned char first1_ = 0, second1_ = 0, first2_ = 0, second2_ = 0;
};

// The UTF-16 little- and big-endian forms of one needle, found in one pass. When every
// code unit of the needle has the same high byte h (in every Latin-1 text h is 0), both
// forms are the bytes l0 h l1 h ... l(n-1), the core, followed by h (little-endian) or
// preceded by it (big-endian): one filter pass over the core finds the places of both,
// where a pass for each form looked for them separately.
class Utf16PairPattern {
 public:
  // The pair for a needle's little- and big-endian forms and their upper-case partners
  // (both empty for an exact search); nullopt when the forms do not have that shape: a
  // unit with another high byte, case forms of different lengths, or fewer than 2 bytes.
  static std::optional<Utf16PairPattern> Make(std::string_view lower_le, std::string_view upper_le,
                                              std::string_view lower_be, std::string_view upper_be);

  // The length of each form.
  std::size_t size() const { return core_.size() + 1; }
  // True when either form lies whole in data[0, n).
  bool FoundIn(const unsigned char* data, std::size_t n) const;

 private:
  Utf16PairPattern(BytePattern core, unsigned char high) : core_(std::move(core)), high_(high) {}

  BytePattern core_;
  unsigned char high_;
};

}  // namespace krevona

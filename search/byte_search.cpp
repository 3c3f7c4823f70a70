// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/byte_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// AVX2 is used where the processor has it, chosen at run time; the build itself
// assumes only the x86-64 baseline.
#if defined(__x86_64__) && defined(__GNUC__)
#define KREVONA_HAVE_AVX2 1
#include <immintrin.h>
#else
#define KREVONA_HAVE_AVX2 0
#endif

namespace krevona {

namespace {

// How common a byte is in the files people search, higher for more common: text
// letters, blanks and line ends, zero bytes of binary and UTF-16 data. A rough guess is
// enough; it only steers which two needle bytes the filter tests.
constexpr std::array<unsigned char, 256> MakeByteCommonness() {
  std::array<unsigned char, 256> t{};
  for (int b = 0; b < 256; ++b) {
    unsigned char v = 100;                // other controls
    if (b >= 0x01 && b <= 0x08) v = 130;  // small binary values
    if (b >= 0x80) v = 120;               // UTF-8 bytes, binary data
    if (b >= 0x21 && b <= 0x7E) v = 150;  // rare punctuation
    if (b >= 'A' && b <= 'Z') v = 165;
    if (b >= '0' && b <= '9') v = 185;
    if (b >= 'a' && b <= 'z') v = 200;
    t[b] = v;
  }
  const char* rare_lower = "jqxz";
  for (const char* c = rare_lower; *c; ++c) t[static_cast<unsigned char>(*c)] = 170;
  const char* common_upper = "ACEINORST";
  for (const char* c = common_upper; *c; ++c) t[static_cast<unsigned char>(*c)] = 175;
  const char* punctuation = "\t\r\"'(),-./:;<=>_{}";
  for (const char* c = punctuation; *c; ++c) t[static_cast<unsigned char>(*c)] = 190;
  const char* common_lower = "cdhlmrsu";
  for (const char* c = common_lower; *c; ++c) t[static_cast<unsigned char>(*c)] = 220;
  const char* most_lower = "aeinot";
  for (const char* c = most_lower; *c; ++c) t[static_cast<unsigned char>(*c)] = 235;
  t['0'] = 200;
  t['1'] = 200;
  t['\n'] = 225;
  t[0xFF] = 200;
  t[' '] = 250;
  t[0x00] = 255;
  return t;
}

constexpr std::array<unsigned char, 256> kByteCommonness = MakeByteCommonness();

}  // namespace

namespace {

int vector_level = 2;

// What the vector filters return when they reached their end without an answer; the
// caller goes on from the position they leave in i.
constexpr std::ptrdiff_t kNoHitYet = -2;

// The candidates whose bits are set in mask, lowest position first, from position base.
inline std::ptrdiff_t ConfirmCandidates(const BytePattern& p, const unsigned char* data,
                                        std::size_t base, std::size_t last, uint32_t mask) {
  while (mask != 0) {
    const std::size_t at = base + static_cast<std::size_t>(__builtin_ctz(mask));
    if (at > last) return -1;  // every later candidate lies further out
    if (p.Confirm(data + at)) return static_cast<std::ptrdiff_t>(at);
    mask &= mask - 1;
  }
  return kNoHitYet;
}

#if defined(__SSE2__)
// Sixteen candidate positions per step; both loads stay inside the data.
std::ptrdiff_t FilterSse2(const BytePattern& p, const unsigned char* data, std::size_t n,
                          std::size_t& i) {
  const std::size_t last = n - p.size();
  const __m128i a1 = _mm_set1_epi8(static_cast<char>(p.first1()));
  const __m128i b1 = _mm_set1_epi8(static_cast<char>(p.second1()));
  const __m128i a2 = _mm_set1_epi8(static_cast<char>(p.first2()));
  const __m128i b2 = _mm_set1_epi8(static_cast<char>(p.second2()));
  const std::size_t o1 = p.offset1();
  const std::size_t o2 = p.offset2();
  const bool two_case = p.two_case();
  for (; i + 16 + o2 <= n; i += 16) {
    const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + o1));
    const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + o2));
    __m128i m1 = _mm_cmpeq_epi8(v1, a1);
    __m128i m2 = _mm_cmpeq_epi8(v2, a2);
    if (two_case) {
      m1 = _mm_or_si128(m1, _mm_cmpeq_epi8(v1, b1));
      m2 = _mm_or_si128(m2, _mm_cmpeq_epi8(v2, b2));
    }
    const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(_mm_and_si128(m1, m2)));
    if (mask != 0) {
      const std::ptrdiff_t hit = ConfirmCandidates(p, data, i, last, mask);
      if (hit != kNoHitYet) return hit;
    }
  }
  return kNoHitYet;
}
#endif

#if KREVONA_HAVE_AVX2
bool CpuHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// The same filter, 32 positions per step, for processors that have AVX2.
__attribute__((target("avx2"))) std::ptrdiff_t FilterAvx2(const BytePattern& p,
                                                          const unsigned char* data, std::size_t n,
                                                          std::size_t& i) {
  const std::size_t last = n - p.size();
  const __m256i a1 = _mm256_set1_epi8(static_cast<char>(p.first1()));
  const __m256i b1 = _mm256_set1_epi8(static_cast<char>(p.second1()));
  const __m256i a2 = _mm256_set1_epi8(static_cast<char>(p.first2()));
  const __m256i b2 = _mm256_set1_epi8(static_cast<char>(p.second2()));
  const std::size_t o1 = p.offset1();
  const std::size_t o2 = p.offset2();
  const bool two_case = p.two_case();
  for (; i + 32 + o2 <= n; i += 32) {
    const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + o1));
    const __m256i v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + o2));
    __m256i m1 = _mm256_cmpeq_epi8(v1, a1);
    __m256i m2 = _mm256_cmpeq_epi8(v2, a2);
    if (two_case) {
      m1 = _mm256_or_si256(m1, _mm256_cmpeq_epi8(v1, b1));
      m2 = _mm256_or_si256(m2, _mm256_cmpeq_epi8(v2, b2));
    }
    const auto mask = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(m1, m2)));
    if (mask != 0) {
      const std::ptrdiff_t hit = ConfirmCandidates(p, data, i, last, mask);
      if (hit != kNoHitYet) return hit;
    }
  }
  return kNoHitYet;
}
#endif

}  // namespace

void LimitVectorFilters(int level) { vector_level = level; }

bool MatchAt(std::string_view needle, std::string_view window, std::size_t i) {
  if (i > window.size() || needle.size() > window.size() - i) return false;
  return std::memcmp(window.data() + i, needle.data(), needle.size()) == 0;
}

bool MatchAtNoCase(std::string_view lower, std::string_view upper, std::string_view window,
                   std::size_t i) {
  if (i > window.size() || lower.size() > window.size() - i) return false;
  for (std::size_t j = 0; j < lower.size(); ++j) {
    const char b = window[i + j];
    if (b != lower[j] && (j >= upper.size() || b != upper[j])) return false;
  }
  return true;
}

std::ptrdiff_t FindBytes(std::string_view needle, std::string_view window) {
  return BytePattern(needle).Find(reinterpret_cast<const unsigned char*>(window.data()),
                                  window.size());
}

std::ptrdiff_t FindBytesNoCase(std::string_view lower, std::string_view upper,
                               std::string_view window) {
  return BytePattern(lower, upper)
      .Find(reinterpret_cast<const unsigned char*>(window.data()), window.size());
}

BytePattern::BytePattern(std::string_view needle) : lower_(needle), other_(needle) {
  ChooseFilter();
}

BytePattern::BytePattern(std::string_view lower, std::string_view upper)
    : lower_(lower), other_(lower) {
  // Past the end of the upper needle a position accepts its lower byte only.
  for (std::size_t j = 0; j < lower.size() && j < upper.size(); ++j) other_[j] = upper[j];
  two_case_ = other_ != lower_;
  ChooseFilter();
}

void BytePattern::ChooseFilter() {
  const std::size_t len = lower_.size();
  if (len == 0) return;
  auto cost = [&](std::size_t j) {
    const auto lo = static_cast<unsigned char>(lower_[j]);
    const auto up = static_cast<unsigned char>(other_[j]);
    return lo == up ? kByteCommonness[lo] : kByteCommonness[lo] + kByteCommonness[up];
  };
  std::size_t best = 0;
  for (std::size_t j = 1; j < len; ++j) {
    if (cost(j) < cost(best)) best = j;
  }
  // The second position should test other bytes than the first, or it filters little.
  std::size_t second = best;
  bool second_differs = false;
  for (std::size_t j = 0; j < len; ++j) {
    if (j == best) continue;
    const bool differs = lower_[j] != lower_[best] || other_[j] != other_[best];
    if (second == best || (differs && !second_differs) ||
        (differs == second_differs && cost(j) < cost(second))) {
      second = j;
      second_differs = differs;
    }
  }
  offset1_ = std::min(best, second);
  offset2_ = std::max(best, second);
  first1_ = static_cast<unsigned char>(lower_[offset1_]);
  second1_ = static_cast<unsigned char>(other_[offset1_]);
  first2_ = static_cast<unsigned char>(lower_[offset2_]);
  second2_ = static_cast<unsigned char>(other_[offset2_]);
}

bool BytePattern::Confirm(const unsigned char* at) const {
  const std::size_t len = lower_.size();
  if (!two_case_) return std::memcmp(at, lower_.data(), len) == 0;
  const auto* lo = reinterpret_cast<const unsigned char*>(lower_.data());
  const auto* up = reinterpret_cast<const unsigned char*>(other_.data());
  for (std::size_t j = 0; j < len; ++j) {
    if (at[j] != lo[j] && at[j] != up[j]) return false;
  }
  return true;
}

std::ptrdiff_t BytePattern::Find(const unsigned char* data, std::size_t n) const {
  const std::size_t len = lower_.size();
  if (len == 0) return n > 0 ? 0 : -1;
  if (n < len) return -1;
  const std::size_t last = n - len;  // the last position where the needle still fits
  if (len == 1 && !two_case_) {
    const void* hit = std::memchr(data, first1_, n);
    return hit ? static_cast<const unsigned char*>(hit) - data : -1;
  }
  std::size_t i = 0;
#if KREVONA_HAVE_AVX2
  if (vector_level >= 2 && CpuHasAvx2()) {
    const std::ptrdiff_t hit = FilterAvx2(*this, data, n, i);
    if (hit != kNoHitYet) return hit;
  }
#endif
#if defined(__SSE2__)
  if (vector_level >= 1) {
    const std::ptrdiff_t hit = FilterSse2(*this, data, n, i);
    if (hit != kNoHitYet) return hit;
  }
#endif
  for (; i <= last; ++i) {
    const unsigned char c1 = data[i + offset1_];
    const unsigned char c2 = data[i + offset2_];
    if ((c1 == first1_ || c1 == second1_) && (c2 == first2_ || c2 == second2_) &&
        Confirm(data + i)) {
      return static_cast<std::ptrdiff_t>(i);
    }
  }
  return -1;
}

namespace {

// The core of a little-endian form whose units all have the high byte h: the form
// without its last byte; empty when a unit has another high byte.
std::string Utf16Core(std::string_view le, unsigned char high) {
  for (std::size_t k = 1; k < le.size(); k += 2) {
    if (static_cast<unsigned char>(le[k]) != high) return {};
  }
  return std::string(le.substr(0, le.size() - 1));
}

}  // namespace

std::optional<Utf16PairPattern> Utf16PairPattern::Make(std::string_view lower_le,
                                                       std::string_view upper_le,
                                                       std::string_view lower_be,
                                                       std::string_view upper_be) {
  if (lower_le.size() < 2 || lower_le.size() % 2 != 0) return std::nullopt;
  const bool two_case = !upper_le.empty() || !upper_be.empty();
  if (two_case && (upper_le.size() != lower_le.size() || upper_be.size() != lower_le.size()))
    return std::nullopt;
  const auto high = static_cast<unsigned char>(lower_le[1]);
  const std::string lower = Utf16Core(lower_le, high);
  if (lower.empty()) return std::nullopt;
  const std::string h(1, static_cast<char>(high));
  // The big-endian forms must be the high byte and the core, as their little-endian
  // partners say.
  if (lower_be != h + lower) return std::nullopt;
  if (!two_case) return Utf16PairPattern(BytePattern(lower), high);
  const std::string upper = Utf16Core(upper_le, high);
  if (upper.empty() || upper_be != h + upper) return std::nullopt;
  return Utf16PairPattern(BytePattern(lower, upper), high);
}

bool Utf16PairPattern::FoundIn(const unsigned char* data, std::size_t n) const {
  const std::size_t last_byte = core_.size();  // of a little-endian form, from its start
  std::size_t from = 0;
  while (from < n) {
    const std::ptrdiff_t hit = core_.Find(data + from, n - from);
    if (hit < 0) return false;
    const std::size_t at = from + static_cast<std::size_t>(hit);
    if (at + last_byte < n && data[at + last_byte] == high_) return true;  // little-endian
    if (at > 0 && data[at - 1] == high_) return true;                      // big-endian
    from = at + 1;
  }
  return false;
}

}  // namespace krevona

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <unicode/ucol.h>
#include <unicode/uiter.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text_collator.h"

namespace krevona {
namespace {

// "de_DE.UTF-8@euro" -> "de_DE"; "C", "POSIX" and "" -> "" (ICU's root).
std::string IcuLocaleName(std::string name) {
  if (auto at = name.find('@'); at != std::string::npos) name.resize(at);
  if (auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  if (name == "C" || name == "POSIX") return {};
  return name;
}

std::string UserCollationLocale() {
  // The POSIX precedence: LC_ALL over LC_COLLATE over LANG, empty values skipped. Read
  // from the environment rather than setlocale, because ICU carries its own data and the
  // user's locale need not be generated for glibc.
  for (const char* var : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return v;
  }
  return {};
}

// A text in UTF-16 with ill-formed bytes as U+FFFD, as ucol_strcollUTF8 reads them;
// names fit the stack buffer, longer texts take the heap.
struct Utf16 {
  std::array<UChar, 512> stack;
  std::vector<UChar> heap;
  UChar* data = stack.data();
  int32_t length = 0;

  bool From(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(data, static_cast<int32_t>(stack.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      heap.resize(static_cast<std::size_t>(length));
      data = heap.data();
      status = U_ZERO_ERROR;
      u_strFromUTF8WithSub(data, length, &length, text.data(), static_cast<int32_t>(text.size()),
                           0xFFFD, nullptr, &status);
    }
    return U_SUCCESS(status);
  }
};

class IcuCollator final : public TextCollator {
 public:
  explicit IcuCollator(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    collator_ = ucol_open(locale.c_str(), &status);
    if (U_FAILURE(status) || !collator_) {
      status = U_ZERO_ERROR;
      collator_ = ucol_open("", &status);
    }
    if (collator_) ucol_setStrength(collator_, UCOL_SECONDARY);
  }
  ~IcuCollator() override {
    if (collator_) ucol_close(collator_);
  }
  IcuCollator(const IcuCollator&) = delete;
  IcuCollator& operator=(const IcuCollator&) = delete;

  int Compare(std::string_view a, std::string_view b) const override {
    if (!collator_) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    // ICU reads UTF-8 directly and takes ill-formed bytes as U+FFFD.
    const UCollationResult r = ucol_strcollUTF8(collator_, a.data(), static_cast<int32_t>(a.size()),
                                                b.data(), static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) return a.compare(b);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
  }

  bool AppendSortKey(std::string_view text, std::string& key) const override {
    if (!collator_) return false;
    Utf16 units;
    if (!units.From(text)) return false;
    const std::size_t at = key.size();
    key.resize(at + 64);
    int32_t size = ucol_getSortKey(collator_, units.data, units.length,
                                   reinterpret_cast<uint8_t*>(key.data() + at), 64);
    if (size > 64) {
      key.resize(at + static_cast<std::size_t>(size));
      size = ucol_getSortKey(collator_, units.data, units.length,
                             reinterpret_cast<uint8_t*>(key.data() + at), size);
    }
    // The key ends in a zero byte, which the comparison does not need.
    key.resize(at + static_cast<std::size_t>(size > 0 ? size - 1 : 0));
    return true;
  }

  bool SortKeyHead(std::string_view text, uint64_t& head) const override {
    if (!collator_) return false;
    Utf16 units;
    if (!units.From(text)) return false;
    // Only as much of the text is collated as the first bytes of its key need.
    UCharIterator iter;
    uiter_setString(&iter, units.data, units.length);
    uint32_t state[2] = {0, 0};
    uint8_t bytes[8] = {};
    UErrorCode status = U_ZERO_ERROR;
    ucol_nextSortKeyPart(collator_, &iter, state, bytes, 8, &status);
    if (U_FAILURE(status)) return false;
    head = 0;
    for (const uint8_t b : bytes) head = head << 8 | b;
    return true;
  }

 private:
  UCollator* collator_ = nullptr;
};

}  // namespace

std::unique_ptr<TextCollator> MakeTextCollator(const std::string& locale) {
  return std::make_unique<IcuCollator>(
      IcuLocaleName(locale.empty() ? UserCollationLocale() : locale));
}

}  // namespace krevona

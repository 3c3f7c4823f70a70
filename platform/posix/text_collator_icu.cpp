// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <cstdlib>
#include <string>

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

 private:
  UCollator* collator_ = nullptr;
};

}  // namespace

std::unique_ptr<TextCollator> MakeTextCollator(const std::string& locale) {
  return std::make_unique<IcuCollator>(
      IcuLocaleName(locale.empty() ? UserCollationLocale() : locale));
}

}  // namespace krevona

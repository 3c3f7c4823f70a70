// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The system's own locale-aware comparison, ignoring case: CompareStringW for the
// user's locale, CompareStringEx for a locale given by name.
#include <windows.h>

#include <string>

#include "platform/text_collator.h"
#include "platform/win32/wide_text.h"

namespace krevona {
namespace {

// "de_DE.UTF-8@euro" -> L"de-DE"; "", "C" and "POSIX" -> L"" (the user's locale).
std::wstring SystemLocaleName(std::string name) {
  if (auto at = name.find('@'); at != std::string::npos) name.resize(at);
  if (auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  if (name == "C" || name == "POSIX") return {};
  for (char& c : name) {
    if (c == '_') c = '-';
  }
  return win32::WideFromUtf8(name);
}

class SystemCollator final : public TextCollator {
 public:
  explicit SystemCollator(std::wstring locale) : locale_(std::move(locale)) {
    if (!locale_.empty() && !IsValidLocaleName(locale_.c_str())) locale_.clear();
  }

  int Compare(std::string_view a, std::string_view b) const override {
    // Undecodable bytes become U+FFFD here: the texts are only compared. The buffers
    // keep their room from one comparison to the next, so a sort allocates nothing per
    // comparison (a collator is used by one thread at a time).
    wa_.clear();
    wb_.clear();
    win32::AppendWide(wa_, a);
    win32::AppendWide(wb_, b);
    const int r =
        locale_.empty()
            ? CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wa_.data(),
                             static_cast<int>(wa_.size()), wb_.data(), static_cast<int>(wb_.size()))
            : CompareStringEx(locale_.c_str(), NORM_IGNORECASE, wa_.data(),
                              static_cast<int>(wa_.size()), wb_.data(),
                              static_cast<int>(wb_.size()), nullptr, nullptr, 0);
    if (r == CSTR_LESS_THAN) return -1;
    if (r == CSTR_GREATER_THAN) return 1;
    if (r == CSTR_EQUAL) return 0;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;  // the call failed
  }

 private:
  std::wstring locale_;
  mutable std::wstring wa_;
  mutable std::wstring wb_;
};

}  // namespace

std::unique_ptr<TextCollator> MakeTextCollator(const std::string& locale) {
  return std::make_unique<SystemCollator>(SystemLocaleName(locale));
}

}  // namespace krevona

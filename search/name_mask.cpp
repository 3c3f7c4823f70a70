// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/name_mask.h"

#include "base/utf8.h"
#include "search/case_map.h"

namespace krevona {

MaskError::MaskError(std::string_view mask)
    : std::runtime_error("The char set in mask \"" + std::string(mask) + "\" is not valid!") {}

namespace {
char32_t AsciiLower(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// The members of the char set whose text starts at cps[i] (after its "[" and "!"), with i
// moved past its "]". Throws MaskError for a set that is not closed, is empty, or holds a
// character beyond ASCII or a malformed range.
std::bitset<128> ReadCharSet(std::string_view mask, const std::u32string& cps, std::size_t& i) {
  std::bitset<128> members;
  char32_t previous = '-';
  while (i < cps.size()) {
    const char32_t m = cps[i++];
    if (m >= 0x80) throw MaskError(mask);
    if (m == ']') {
      if (members.none()) throw MaskError(mask);
      return members;
    }
    if (m == '-') {
      if (previous == '-' || i >= cps.size() || cps[i] >= 0x80) throw MaskError(mask);
      const char32_t last = AsciiLower(cps[i++]);
      for (char32_t b = previous; b <= last; ++b) members.set(b);
      continue;
    }
    previous = AsciiLower(m);
    members.set(previous);
  }
  throw MaskError(mask);
}
}  // namespace

NameMask::NameMask(std::string_view mask) : text_(mask) {
  std::u32string cps;
  DecodeUtf8All(mask, cps);
  std::size_t i = 0;
  while (i < cps.size()) {
    const char32_t c = cps[i++];
    if (c == '*') {
      if (items_.empty() || items_.back().kind != Kind::kAnyRun) items_.push_back({Kind::kAnyRun});
      continue;
    }
    if (c == '?') {
      items_.push_back({Kind::kAnyOne});
      continue;
    }
    if (c != '[') {
      items_.push_back({Kind::kLiteral, false, LowerCodePoint(c)});
      continue;
    }
    Item item{Kind::kSet};
    if (i < cps.size() && cps[i] == '!') {
      item.negated = true;
      ++i;
    }
    item.set = sets_.size();
    sets_.push_back(ReadCharSet(mask, cps, i));
    items_.push_back(item);
  }
  for (const Item& item : items_) {
    if (item.kind == Kind::kAnyRun) {
      has_any_run_ = true;
    } else {
      ++fixed_items_;
    }
  }
}

bool NameMask::ItemTakes(const Item& item, char32_t cp) const {
  switch (item.kind) {
    case Kind::kAnyOne: return true;
    case Kind::kLiteral: return item.cp == cp;
    case Kind::kSet: return cp < 0x80 && sets_[item.set].test(cp) != item.negated;
    case Kind::kAnyRun: break;
  }
  return false;
}

// Whether some assignment of the any-runs makes every item match and consumes the
// whole name. Backtracking to the latest any-run is enough: an earlier any-run could
// only absorb a prefix that the later one can absorb too, so the answer is the same as
// trying every position of every any-run, without the exponential cost.
bool NameMask::MatchItems(const std::u32string& name) const {
  std::size_t n = 0;
  std::size_t k = 0;
  std::size_t star_item = SIZE_MAX;
  std::size_t star_name = 0;
  while (n < name.size()) {
    if (k < items_.size() && items_[k].kind == Kind::kAnyRun) {
      star_item = k++;
      star_name = n;
    } else if (k < items_.size() && ItemTakes(items_[k], name[n])) {
      ++k;
      ++n;
    } else if (star_item != SIZE_MAX) {
      k = star_item + 1;
      n = ++star_name;
    } else {
      return false;
    }
  }
  while (k < items_.size() && items_[k].kind == Kind::kAnyRun) ++k;
  return k == items_.size();
}

bool NameMask::Matches(std::string_view name) const {
  thread_local std::u32string cps;
  DecodeUtf8All(name, cps);
  if (cps.empty()) return fixed_items_ == 0;
  if (cps.size() < fixed_items_) return false;
  if (!has_any_run_ && cps.size() > items_.size()) return false;
  for (char32_t& c : cps) c = LowerCodePoint(c);
  return MatchItems(cps);
}

bool NameMatchesMask(std::string_view name, std::string_view mask) {
  return NameMask(mask).Matches(name);
}

bool CachedMask::Matches(std::string_view name, std::string_view mask) {
  if (mask_.empty() || mask != text_) {
    mask_.clear();
    text_.assign(mask);
    mask_.emplace_back(mask);
  }
  return mask_.front().Matches(name);
}

}  // namespace krevona

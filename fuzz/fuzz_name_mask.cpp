// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The name mask and the exclusion mask against a plain recursive matcher.
//
// Input: a mask text, an exclusion text, then names. Each name is matched against the
// mask as written and, as the search form uses both fields, against "*" + text + "*"
// through the file filter; a malformed set must raise the mask error naming the whole
// mask, and the cached masks must answer as freshly compiled ones.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/reference_utf8.h"
#include "search/case_map.h"
#include "search/file_filter.h"
#include "search/name_mask.h"

namespace krevona::fuzz {
namespace {

// Long masks and names add nothing the short ones do not find, only time.
constexpr std::size_t kLongest = 160;

struct RefItem {
  enum Kind { kAnyRun, kAnyOne, kLiteral, kSet } kind = kAnyRun;
  RefChar literal;  // lower-cased
  bool negated = false;
  std::bitset<128> members;
};

char32_t AsciiLower(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// A character lower-cased as the masks compare it; ill-formed bytes stay themselves.
RefChar Lowered(RefChar c) {
  if (c.valid) c.cp = LowerCodePoint(c.cp);
  return c;
}

bool SameChar(const RefChar& a, const RefChar& b) { return a.valid == b.valid && a.cp == b.cp; }

bool IsAscii(const RefChar& c) { return c.valid && c.cp < 0x80; }

// The members of a set whose text starts at cps[i] (after "[" and "!"), with i moved past
// its "]"; false for a malformed set.
bool RefReadSet(const std::vector<RefChar>& cps, std::size_t& i, RefItem& item) {
  char32_t previous = '-';
  for (;;) {
    if (i >= cps.size()) return false;  // no "]"
    const RefChar m = cps[i++];
    if (!IsAscii(m)) return false;
    if (m.cp == ']') return item.members.any();
    if (m.cp == '-') {
      if (previous == '-' || i >= cps.size() || !IsAscii(cps[i])) return false;
      const char32_t last = AsciiLower(cps[i++].cp);
      for (char32_t b = previous; b <= last; ++b) item.members.set(b);
    } else {
      previous = AsciiLower(m.cp);
      item.members.set(previous);
    }
  }
}

// The items of a mask, or nothing for a malformed set, read as the rules say.
std::optional<std::vector<RefItem>> RefCompile(std::string_view mask) {
  const std::vector<RefChar> cps = RefChars(mask);
  std::vector<RefItem> items;
  std::size_t i = 0;
  while (i < cps.size()) {
    const RefChar c = cps[i++];
    const char32_t ascii = IsAscii(c) ? c.cp : 0;
    RefItem item;
    if (ascii == '*') {
      if (items.empty() || items.back().kind != RefItem::kAnyRun) items.push_back(item);
      continue;
    }
    if (ascii == '?') {
      item.kind = RefItem::kAnyOne;
    } else if (ascii == '[') {
      item.kind = RefItem::kSet;
      if (i < cps.size() && IsAscii(cps[i]) && cps[i].cp == '!') {
        item.negated = true;
        ++i;
      }
      if (!RefReadSet(cps, i, item)) return std::nullopt;
    } else {
      item.kind = RefItem::kLiteral;
      item.literal = Lowered(c);
    }
    items.push_back(item);
  }
  return items;
}

bool Takes(const RefItem& item, const RefChar& c) {
  switch (item.kind) {
    case RefItem::kAnyOne: return true;
    case RefItem::kLiteral: return SameChar(item.literal, c);
    case RefItem::kSet: return IsAscii(c) && item.members.test(c.cp) != item.negated;
    case RefItem::kAnyRun: break;
  }
  return false;
}

// Items k.. against the name from position p: an any-run tries every split, nearest first.
// Answers are remembered per (k, p), so a mask of many any-runs stays cheap.
class RefMatcher {
 public:
  RefMatcher(const std::vector<RefItem>& items, std::vector<RefChar> name)
      : items_(items), name_(std::move(name)), memo_((items.size() + 1) * (name_.size() + 1)) {}

  bool Match(std::size_t k, std::size_t p) {
    if (k == items_.size()) return p == name_.size();
    signed char& known = memo_[k * (name_.size() + 1) + p];
    if (known == 0) known = Decide(k, p) ? 1 : -1;
    return known > 0;
  }

 private:
  bool Decide(std::size_t k, std::size_t p) {
    const RefItem& item = items_[k];
    if (item.kind == RefItem::kAnyRun) {
      for (std::size_t q = p; q <= name_.size(); ++q) {
        if (Match(k + 1, q)) return true;
      }
      return false;
    }
    return p < name_.size() && Takes(item, name_[p]) && Match(k + 1, p + 1);
  }

  const std::vector<RefItem>& items_;
  std::vector<RefChar> name_;
  std::vector<signed char> memo_;
};

// The reference answer: nothing for a malformed mask.
std::optional<bool> RefMatches(std::string_view mask, std::string_view name) {
  const std::optional<std::vector<RefItem>> items = RefCompile(mask);
  if (!items) return std::nullopt;
  std::vector<RefChar> lowered = RefChars(name);
  for (RefChar& c : lowered) c = Lowered(c);
  return RefMatcher(*items, std::move(lowered)).Match(0, 0);
}

// The mask error's message as what() gives it: a C string, so a NUL in the mask (which a
// pasted field text may hold) ends it.
std::string MaskMessage(std::string_view mask) {
  std::string message = "The char set in mask \"" + std::string(mask) + "\" is not valid!";
  return message.substr(0, message.find('\0'));
}

// The mask's answer, checked to be a mask error with the right message when it raises.
std::optional<bool> Matches(const NameMask* mask, std::string_view name) {
  if (!mask) return std::nullopt;
  return mask->Matches(name);
}

std::string Describe(std::string_view mask, std::string_view name) {
  return "mask " + Quoted(mask) + " name " + Quoted(name);
}

void CheckOneMask(std::string_view mask, const std::vector<std::string>& names) {
  std::optional<NameMask> compiled;
  try {
    compiled.emplace(mask);
  } catch (const MaskError& e) {
    Check(e.what() == MaskMessage(mask), "mask error message " + Quoted(e.what()));
  }
  Check(compiled.has_value() == RefCompile(mask).has_value(),
        "mask " + Quoted(mask) + (compiled ? " compiled" : " refused"));
  CachedMask cached;
  for (const std::string& name : names) {
    const std::optional<bool> want = RefMatches(mask, name);
    Check(Matches(compiled ? &*compiled : nullptr, name) == want, Describe(mask, name));
    std::optional<bool> once;
    try {
      once = NameMatchesMask(name, mask);
    } catch (const MaskError&) {
    }
    Check(once == want, "NameMatchesMask: " + Describe(mask, name));
    std::optional<bool> again;
    try {
      again = cached.Matches(name, mask);
    } catch (const MaskError&) {
    }
    Check(again == want, "CachedMask: " + Describe(mask, name));
  }
}

// The two fields as the file filter reads them, one name after the other with the same
// filter, so its cached masks are reused and replaced.
void CheckFields(const std::string& name_text, const std::string& exclude_text,
                 const std::vector<std::string>& names) {
  FixedCriteria criteria;
  criteria.name = name_text;
  criteria.exclude = exclude_text;
  FileFilter filter;
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string& name = names[k];
    // Every other file the fields swap, as edits during a run would.
    if (k % 2 == 1) std::swap(criteria.name, criteria.exclude);
    const std::string name_mask = "*" + criteria.name + "*";
    const std::optional<bool> want_name = RefMatches(name_mask, name);
    std::optional<bool> got_name;
    try {
      got_name = filter.NameMatches(criteria, name);
    } catch (const MaskError& e) {
      Check(e.what() == MaskMessage(name_mask), "name field error " + Quoted(e.what()));
    }
    Check(got_name == want_name, "name field: " + Describe(name_mask, name));
    Check(filter.TryNameMatches(criteria, name) == want_name,
          "TryNameMatches: " + Describe(name_mask, name));

    const std::string exclude_mask = "*" + criteria.exclude + "*";
    std::optional<bool> want_pass = true;
    if (!criteria.exclude.empty()) {
      want_pass = RefMatches(exclude_mask, name);
      if (want_pass) want_pass = !*want_pass;
    }
    std::optional<bool> got_pass;
    try {
      got_pass = filter.PassesBeforeContent(criteria, name, 0);
    } catch (const MaskError& e) {
      Check(e.what() == MaskMessage(exclude_mask), "exclusion error " + Quoted(e.what()));
    }
    Check(got_pass == want_pass, "exclusion field: " + Describe(exclude_mask, name));
    Check(filter.TryPassesBeforeContent(criteria, name, 0) == want_pass,
          "TryPassesBeforeContent: " + Describe(exclude_mask, name));
  }
}

}  // namespace
}  // namespace krevona::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace krevona::fuzz;
  FuzzInput in(data, size);
  const std::string mask = in.Text();
  const std::string exclude = in.Text();
  std::vector<std::string> names;
  while (!in.empty() && names.size() < 8) names.push_back(in.Text());
  if (mask.size() > kLongest || exclude.size() > kLongest) return 0;
  for (const std::string& name : names) {
    if (name.size() > kLongest) return 0;
  }
  CheckOneMask(mask, names);
  CheckOneMask(exclude, names);
  CheckFields(mask, exclude, names);
  return 0;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The per-file rule's tests in their two forms: the walk's, which raises a field that
// does not parse, and the workers' "try" form, which must give the same answer or none.
#include "search/file_filter.h"

#include <gtest/gtest.h>

#include <optional>

#include "search/size_bound.h"

namespace krevona {
namespace {

enum class Outcome { kFails, kPasses, kBadInteger, kBadMask };

Outcome Strict(FileFilter& filter, FixedCriteria& texts, const char* name, int64_t size) {
  try {
    if (!filter.NameMatches(texts, name)) return Outcome::kFails;
    return filter.PassesBeforeContent(texts, name, size) ? Outcome::kPasses : Outcome::kFails;
  } catch (const InvalidIntegerError&) {
    return Outcome::kBadInteger;
  } catch (const MaskError&) {
    return Outcome::kBadMask;
  }
}

std::optional<bool> Try(FileFilter& filter, FixedCriteria& texts, const char* name, int64_t size) {
  const std::optional<bool> named = filter.TryNameMatches(texts, name);
  if (!named || !*named) return named;
  return filter.TryPassesBeforeContent(texts, name, size);
}

TEST(FileFilter, TryFormsAgreeWithTheWalksFormsInTestOrder) {
  struct Case {
    const char* name_text;
    const char* min;
    const char* max;
    const char* exclude;
    const char* name;
    int64_t size;
    Outcome want;
  };
  const Case cases[] = {
      {"", "", "", "", "any", 0, Outcome::kPasses},
      {"REPORT", "", "", "", "report.TXT", 1, Outcome::kPasses},
      {"report", "", "", "", "other.txt", 1, Outcome::kFails},
      {"", "10", "10", "", "a", 10, Outcome::kPasses},
      {"", "10", "10", "", "a", 9, Outcome::kFails},
      {"", "10", "10", "", "a", 11, Outcome::kFails},
      {"", "", "", ".TMP", "x.tmp", 1, Outcome::kFails},
      // A field is parsed only by a file that reaches its test.
      {"[ab", "", "", "", "a", 1, Outcome::kBadMask},
      {"zzz", "x", "", "[ab", "a", 1, Outcome::kFails},
      {"", "100", "2147483648", "", "a", 1, Outcome::kFails},
      {"", "", "2147483648", "", "a", 1, Outcome::kBadInteger},
      {"", "1 ", "", "", "a", 1, Outcome::kBadInteger},
      {"", "", "5", "[ab", "a", 9, Outcome::kFails},
      {"", "", "", "[ab", "a", 1, Outcome::kBadMask},
  };
  FileFilter walk;
  FileFilter worker;
  for (const Case& c : cases) {
    FixedCriteria texts;
    texts.name = c.name_text;
    texts.min_size = c.min;
    texts.max_size = c.max;
    texts.exclude = c.exclude;
    SCOPED_TRACE(std::string(c.name_text) + "|" + c.min + "|" + c.max + "|" + c.exclude);
    EXPECT_EQ(Strict(walk, texts, c.name, c.size), c.want);
    const std::optional<bool> ahead = Try(worker, texts, c.name, c.size);
    if (c.want == Outcome::kBadInteger || c.want == Outcome::kBadMask) {
      EXPECT_FALSE(ahead.has_value());
    } else {
      EXPECT_EQ(ahead, c.want == Outcome::kPasses);
    }
  }
}

}  // namespace
}  // namespace krevona

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The per-file rule of a search run: which folder entries become rows.
//
// Every engine decides its entries here, so the one-thread walk and the parallel search
// differ only in how they schedule the work. FileFilter::Examine takes one listed entry:
// "." and ".." are skipped, a folder goes back to the engine to walk, and a file passes
// the name mask ("*" + text + "*"), the minimum size, the maximum size, the exclusion
// mask and the content test, in that order; the first test that fails drops it.
//
// The texts are read through SearchCriteria when a file reaches each test and parsed
// there, so a front end whose fields change during a run (the window pumps its events
// inside the walk) affects the files examined afterwards, and a field that does not parse
// raises its error at the first file that reaches its test. The look-ahead's workers use
// the same tests in their "try" forms, which never throw: they decide from a copy of the
// texts (CriteriaTexts) only what to read ahead, and the walk decides again itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "search/name_mask.h"

namespace krevona {

// The four form fields that are read afresh for every file. Views stay valid until the
// next call of RunHooks::Pump.
class SearchCriteria {
 public:
  virtual ~SearchCriteria() = default;
  virtual std::string_view NameText() = 0;     // "File name"
  virtual std::string_view MinSizeText() = 0;  // smallest size
  virtual std::string_view MaxSizeText() = 0;  // largest size
  virtual std::string_view ExcludeText() = 0;  // "Exclude names"
};

// Fixed criteria, for the command line and for tests.
class FixedCriteria final : public SearchCriteria {
 public:
  std::string name, min_size, max_size, exclude;
  std::string_view NameText() override { return name; }
  std::string_view MinSizeText() override { return min_size; }
  std::string_view MaxSizeText() override { return max_size; }
  std::string_view ExcludeText() override { return exclude; }
};

// A copy of the texts for threads that must not call into the front end; a new version
// number for every change.
struct CriteriaTexts {
  std::string name, min_size, max_size, exclude;
  uint32_t version = 1;

  // The texts criteria gives now, as `version`.
  static CriteriaTexts From(SearchCriteria& criteria, uint32_t version);
  // Whether criteria gives these very texts now.
  bool SameAs(SearchCriteria& criteria) const;
};

// A copy of the texts read as SearchCriteria; texts must outlive the view.
class TextsCriteria final : public SearchCriteria {
 public:
  explicit TextsCriteria(const CriteriaTexts& texts) : texts_(texts) {}
  std::string_view NameText() override { return texts_.name; }
  std::string_view MinSizeText() override { return texts_.min_size; }
  std::string_view MaxSizeText() override { return texts_.max_size; }
  std::string_view ExcludeText() override { return texts_.exclude; }

 private:
  const CriteriaTexts& texts_;
};

// True for the entries "." and "..", which no walk examines.
inline bool IsDotOrDotDot(std::string_view name) { return name == "." || name == ".."; }

// What an engine lends the rule for the entry being examined.
class EntrySite {
 public:
  virtual ~EntrySite() = default;
  // The entry's stat, asked at most once: nullptr when the entry vanished.
  virtual const FileInfo* Stat() = 0;
  // The entry is a folder (or a link to one): the engine walks it or passes it over.
  virtual void OnFolder() = 0;
  // The name test's answer when it is known already for the texts now current.
  virtual std::optional<bool> KnownNameAnswer() { return std::nullopt; }
  // Whether the content test can read a regular file before its stat (see Examine).
  virtual bool ScansBeforeStat() { return false; }
  // The run's content test; true in a name-only run. May throw the run-ending errors.
  virtual bool ContentMatches(const FileInfo& info) = 0;
};

// The tests of the rule. One per thread: it keeps the compiled masks between files.
class FileFilter {
 public:
  // Decides one listed entry; the file's stat when it becomes a row, else nullptr.
  // Throws InvalidIntegerError, MaskError and the content test's errors.
  const FileInfo* Examine(SearchCriteria& texts, std::string_view name, EntryKind kind,
                          EntrySite& site);

  // The name test: the "File name" text matches anywhere in name. Throws MaskError.
  bool NameMatches(SearchCriteria& texts, std::string_view name);
  // The tests between the name and the content test: minimum size, maximum size and
  // exclusion. Throws InvalidIntegerError or MaskError for a field that does not parse.
  bool PassesBeforeContent(SearchCriteria& texts, std::string_view name, int64_t size);

  // Whether Examine, with the texts as they are now, would read the file `name` (an
  // entry of kind kFile) before its stat, where the site scans before the stat. Never
  // throws: a field that does not parse gives false.
  bool ReadsBeforeStat(SearchCriteria& texts, std::string_view name) noexcept;

  // The same two tests; nothing when a field does not parse (the walk raises that).
  std::optional<bool> TryNameMatches(SearchCriteria& texts, std::string_view name) noexcept;
  std::optional<bool> TryPassesBeforeContent(SearchCriteria& texts, std::string_view name,
                                             int64_t size) noexcept;

 private:
  CachedMask name_mask_;
  CachedMask exclude_mask_;
  std::string mask_;  // "*" + field + "*", rebuilt in place for every file
};

}  // namespace krevona

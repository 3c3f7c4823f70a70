// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/file_filter.h"

#include <exception>

#include "search/size_bound.h"

namespace krevona {

namespace {

// Masks as the form builds them: the fragment matches anywhere in the name.
std::string_view Wrapped(std::string& buffer, std::string_view fragment) {
  buffer.assign("*");
  buffer.append(fragment);
  buffer.push_back('*');
  return buffer;
}

// The size bounds; an empty field is no bound, a bound equal to the size passes.
bool SizeWithin(std::string_view min_text, std::string_view max_text, int64_t size) {
  if (!min_text.empty() && ParseSizeBound(min_text) > size) return false;
  if (!max_text.empty() && ParseSizeBound(max_text) < size) return false;
  return true;
}

}  // namespace

CriteriaTexts CriteriaTexts::From(SearchCriteria& criteria, uint32_t version) {
  return {std::string(criteria.NameText()), std::string(criteria.MinSizeText()),
          std::string(criteria.MaxSizeText()), std::string(criteria.ExcludeText()), version};
}

bool CriteriaTexts::SameAs(SearchCriteria& criteria) const {
  return name == criteria.NameText() && min_size == criteria.MinSizeText() &&
         max_size == criteria.MaxSizeText() && exclude == criteria.ExcludeText();
}

const FileInfo* FileFilter::Examine(SearchCriteria& texts, std::string_view name, EntryKind kind,
                                    EntrySite& site) {
  if (IsDotOrDotDot(name)) return nullptr;
  const FileInfo* info = nullptr;
  bool is_folder = kind == EntryKind::kFolder;
  // Only a link or an unknown kind needs its stat to tell a folder from a file.
  if (kind == EntryKind::kLink || kind == EntryKind::kUnknown) {
    info = site.Stat();
    if (!info) return nullptr;  // vanished
    is_folder = info->is_folder;
  }
  if (is_folder) {
    site.OnFolder();
    return nullptr;
  }
  // The name first: a file whose name fails costs no access beyond the listing.
  const std::optional<bool> known = site.KnownNameAnswer();
  if (!(known ? *known : NameMatches(texts, name))) return nullptr;
  if (!info && kind == EntryKind::kFile && site.ScansBeforeStat() && texts.MinSizeText().empty() &&
      texts.MaxSizeText().empty()) {
    // Without a size bound only the rows need the stat: the content is read first and
    // most files never cost one. A field that does not parse takes the usual way below,
    // which raises its error where it always does.
    if (const std::optional<bool> passes = TryPassesBeforeContent(texts, name, 0)) {
      if (!*passes) return nullptr;
      FileInfo unstatted;
      unstatted.is_regular = true;
      unstatted.size = -1;
      if (!site.ContentMatches(unstatted)) return nullptr;
      return site.Stat();  // nullptr when it vanished after the read
    }
  }
  if (!info && !(info = site.Stat())) return nullptr;  // vanished before its stat
  if (!PassesBeforeContent(texts, name, info->size)) return nullptr;
  if (!site.ContentMatches(*info)) return nullptr;
  return info;
}

bool FileFilter::ReadsBeforeStat(SearchCriteria& texts, std::string_view name) noexcept {
  if (!texts.MinSizeText().empty() || !texts.MaxSizeText().empty()) return false;
  return TryNameMatches(texts, name).value_or(false) &&
         TryPassesBeforeContent(texts, name, 0).value_or(false);
}

bool FileFilter::NameMatches(SearchCriteria& texts, std::string_view name) {
  return name_mask_.Matches(name, Wrapped(mask_, texts.NameText()));
}

bool FileFilter::PassesBeforeContent(SearchCriteria& texts, std::string_view name, int64_t size) {
  if (!SizeWithin(texts.MinSizeText(), texts.MaxSizeText(), size)) return false;
  const std::string_view exclude = texts.ExcludeText();
  return exclude.empty() || !exclude_mask_.Matches(name, Wrapped(mask_, exclude));
}

std::optional<bool> FileFilter::TryNameMatches(SearchCriteria& texts,
                                               std::string_view name) noexcept {
  try {
    return NameMatches(texts, name);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<bool> FileFilter::TryPassesBeforeContent(SearchCriteria& texts, std::string_view name,
                                                       int64_t size) noexcept {
  try {
    return PassesBeforeContent(texts, name, size);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace krevona

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/file_scan.h"

#include <algorithm>
#include <cstring>

namespace krevona {

unsigned char* ScanBuffer::Reserve(std::size_t carry) {
  const std::size_t need = carry + kScanBlock;
  if (need > capacity_) {
    data_.reset(new unsigned char[need]);
    capacity_ = need;
  }
  return data_.get();
}

bool ScanForPatterns(FileReader& reader, int64_t size, const BytePattern* patterns,
                     std::size_t count, const ScanContext& context, ScanBuffer& buffer) {
  std::size_t longest = 0;
  for (std::size_t k = 0; k < count; ++k) longest = std::max(longest, patterns[k].size());
  // An occurrence that does not end in the newest block started at most L - 1 bytes
  // before it, so that much of the previous block is kept.
  const std::size_t carry_max = longest > 0 ? longest - 1 : 0;
  unsigned char* const buf = buffer.Reserve(carry_max);
  // A file that grows during the scan is followed, but only for as much again as it
  // held at the start (at least kGrowthFollowed bytes), so that a file another process
  // extends faster than it is read cannot keep the scan going for ever.
  bool size_unknown = size < 0;
  int64_t limit = size + std::max<int64_t>(size, kGrowthFollowed);
  int64_t position = 0;
  std::size_t carried = 0;
  while (size_unknown || position < size) {
    context.Pump();
    if (context.Stopped()) return false;
    std::ptrdiff_t got;
    if (position == 0 && context.CountsNotCached()) {
      got = reader.ReadCached(buf + carried, kScanBlock);
      if (got == kNotCached) {
        context.NoteNotCached();
        got = reader.Read(buf + carried, kScanBlock);
      }
    } else {
      got = reader.Read(buf + carried, kScanBlock);
    }
    // Nothing more to read before the size was reached: a read error, or the file
    // shrank. Without this the scan could go on for ever.
    if (got <= 0) return false;
    position += got;
    const std::size_t filled = carried + static_cast<std::size_t>(got);
    for (std::size_t k = 0; k < count; ++k) {
      if (patterns[k].Find(buf, filled) >= 0) return true;
    }
    // The size is asked again only where it would end the loop: a full block that
    // reaches the size last seen may have a file behind it that grew, and that is
    // followed. A short read that reaches it met the end of the file just now. Before
    // the size, the reads go on; a file that shrank ends them with an empty read.
    if (size_unknown) {
      // Most files end within the first block, and their scan costs no stat at all.
      if (static_cast<std::size_t>(got) < kScanBlock) break;
      size_unknown = false;
      size = reader.Size();
      limit = size + std::max<int64_t>(size, kGrowthFollowed);
    } else if (position >= size) {
      if (static_cast<std::size_t>(got) < kScanBlock) break;
      size = std::min(reader.Size(), limit);
    }
    carried = std::min(carry_max, filled);
    std::memmove(buf, buf + filled - carried, carried);
  }
  return false;
}

void SkipOrRethrow(const std::exception_ptr& error, SkippedFiles* skipped) {
  try {
    std::rethrow_exception(error);
  } catch (const FileOpenError& e) {
    if (!skipped || e.out_of_resources()) throw;
    skipped->FileSkipped(e.path(), e.reason());
  }
}

namespace {

bool ScanOne(Folder& folder, std::string_view name, const std::string& full_path,
             const BytePattern& pattern, const ScanContext& context) {
  if (pattern.size() == 0) return true;
  Result<std::unique_ptr<FileReader>> reader = folder.OpenFile(name);
  if (!reader.ok()) throw FileOpenError(full_path, reader.status());
  ScanBuffer buffer;
  return ScanForPatterns(**reader, (*reader)->Size(), &pattern, 1, context, buffer);
}

}  // namespace

bool FindInFile(Folder& folder, std::string_view name, const std::string& full_path,
                std::string_view needle, const ScanContext& context) {
  return ScanOne(folder, name, full_path, BytePattern(needle), context);
}

bool FindInFileNoCase(Folder& folder, std::string_view name, const std::string& full_path,
                      std::string_view lower, std::string_view upper, const ScanContext& context) {
  return ScanOne(folder, name, full_path, BytePattern(lower, upper), context);
}

}  // namespace krevona

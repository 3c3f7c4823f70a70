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

namespace {

// Reads the next block; the first one of a scan that counts files on the disk is asked
// for without waiting, and read plainly when it is not in memory.
std::ptrdiff_t ReadBlock(FileReader& reader, unsigned char* at, bool first,
                         const ScanContext& context) {
  if (first && context.CountsNotCached()) {
    const std::ptrdiff_t got = reader.ReadCached(at, kScanBlock);
    if (got != kNotCached) return got;
    context.NoteNotCached();
  }
  return reader.Read(at, kScanBlock);
}

bool AnyFound(const BytePattern* patterns, std::size_t count, const unsigned char* buf,
              std::size_t filled) {
  for (std::size_t k = 0; k < count; ++k) {
    if (patterns[k].Find(buf, filled) >= 0) return true;
  }
  return false;
}

}  // namespace

bool ScanForPatterns(FileReader& reader, int64_t size, const BytePattern* patterns,
                     std::size_t count, const ScanContext& context, ScanBuffer& buffer,
                     int64_t* size_seen) {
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
    const std::ptrdiff_t got = ReadBlock(reader, buf + carried, position == 0, context);
    // Nothing more to read before the size was reached: a read error, or the file
    // shrank. Without this the scan could go on for ever. Where the size was not taken,
    // an empty read is the end of the file.
    if (got <= 0) return false;
    const bool first = position == 0;
    position += got;
    if (size_unknown) {
      if (first && static_cast<std::size_t>(got) < kScanBlock) {
        // Most files end within the first block, and their scan costs no stat at all.
        // A short read is the end of a local file; elsewhere (network and user-space
        // file systems) it need not be, so the scan reads on until a read gives nothing.
        if (size_seen) *size_seen = position;
      } else {
        // From a full block (or a second read) on, the scan goes on as with a size
        // taken now.
        size = reader.Size();
        limit = size + std::max<int64_t>(size, kGrowthFollowed);
        size_unknown = false;
        if (size_seen) *size_seen = first ? size : std::max(size, position);
      }
    }
    const std::size_t filled = carried + static_cast<std::size_t>(got);
    if (AnyFound(patterns, count, buf, filled)) return true;
    // The size is asked again only where it would end the loop: a full block that
    // reaches the size last seen may have a file behind it that grew, and that is
    // followed. A short read that reaches it met the end of the file just now. Before
    // the size, the reads go on; a file that shrank ends them with an empty read.
    if (!size_unknown && position >= size) {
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

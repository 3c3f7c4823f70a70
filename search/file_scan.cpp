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

// What a scan knows of the file's size: the size to read up to, and how far a file that
// grows is followed. A file whose size was not taken learns it from its first reads.
struct ScanSize {
  explicit ScanSize(int64_t known) : size(known), unknown(known < 0) { SetLimit(); }

  // A file that grows during the scan is followed, but only for as much again as it
  // held at the start (at least kGrowthFollowed bytes), so that a file another process
  // extends faster than it is read cannot keep the scan going for ever.
  void SetLimit() { limit = size + std::max<int64_t>(size, kGrowthFollowed); }

  // After a read of `got` bytes that brought the scan to `position`, while the size is
  // unknown. After a first read that comes back short, most files have ended: a local
  // file's read is short only at its end, so the next read gives nothing and the file
  // cost no stat at all; a network or user-space file system's read may be short
  // anywhere, so the scan reads on until a read gives nothing. From a full first block
  // (or a second read) on, the scan goes on as with a size taken now.
  void Learn(FileReader& reader, int64_t position, std::ptrdiff_t got, int64_t* size_seen) {
    const bool first = position == got;
    if (first && static_cast<std::size_t>(got) < kScanBlock) {
      if (size_seen) *size_seen = position;
      return;
    }
    size = reader.Size();
    SetLimit();
    unknown = false;
    if (size_seen) *size_seen = first ? size : std::max(size, position);
  }

  int64_t size;
  int64_t limit = 0;
  bool unknown;
};

}  // namespace

bool AnyFound(const ScanPatterns& patterns, const unsigned char* data, std::size_t n) {
  if (patterns.utf16_pair && patterns.utf16_pair->FoundIn(data, n)) return true;
  for (std::size_t k = 0; k < patterns.count; ++k) {
    if (patterns.patterns[k].Find(data, n) >= 0) return true;
  }
  return false;
}

bool ScanForPatterns(FileReader& reader, int64_t size, const ScanPatterns& patterns,
                     const ScanContext& context, ScanBuffer& buffer, int64_t* size_seen,
                     const unsigned char* first_block) {
  std::size_t longest = patterns.utf16_pair ? patterns.utf16_pair->size() : 0;
  for (std::size_t k = 0; k < patterns.count; ++k)
    longest = std::max(longest, patterns.patterns[k].size());
  // An occurrence that does not end in the newest block started at most L - 1 bytes
  // before it, so that much of the previous block is kept.
  const std::size_t carry_max = longest > 0 ? longest - 1 : 0;
  unsigned char* const buf = buffer.Reserve(carry_max);
  ScanSize known(size);
  int64_t position = 0;
  std::size_t carried = 0;
  while (known.unknown || position < known.size) {
    context.Pump();
    if (context.Stopped()) return false;
    std::ptrdiff_t got;
    if (first_block && position == 0) {
      std::memcpy(buf, first_block, kScanBlock);
      got = static_cast<std::ptrdiff_t>(kScanBlock);
    } else {
      got = ReadBlock(reader, buf + carried, position == 0, context);
    }
    // Nothing more to read before the size was reached: a read error, or the file
    // shrank. Without this the scan could go on for ever. Where the size was not taken,
    // an empty read is the end of the file.
    if (got <= 0) return false;
    position += got;
    if (known.unknown) known.Learn(reader, position, got, size_seen);
    const std::size_t filled = carried + static_cast<std::size_t>(got);
    if (AnyFound(patterns, buf, filled)) return true;
    // The size is asked again only where it would end the loop: a full block that
    // reaches the size last seen may have a file behind it that grew, and that is
    // followed. A short read that reaches it met the end of the file just now. Before
    // the size, the reads go on; a file that shrank ends them with an empty read.
    if (!known.unknown && position >= known.size) {
      if (static_cast<std::size_t>(got) < kScanBlock) break;
      known.size = std::min(reader.Size(), known.limit);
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
  return ScanForPatterns(**reader, (*reader)->Size(), {&pattern, 1}, context, buffer);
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

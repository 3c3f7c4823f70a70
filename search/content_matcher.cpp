// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/content_matcher.h"

#include <algorithm>

namespace krevona {

ContentMatcher::ContentMatcher(const ContentSearch& s) : mode_(s.mode) {
  switch (mode_) {
    case smUnicode:
      // The code page needle holds the UTF-16BE form in the Unicode modes.
      utf16_pair_ = Utf16PairPattern::Make(s.utf16le_needle, {}, s.code_page_needle, {});
      if (utf16_pair_) {
        patterns_[0] = BytePattern(s.utf8_needle);
        count_ = 1;
        break;
      }
      patterns_[0] = BytePattern(s.code_page_needle);
      patterns_[1] = BytePattern(s.utf16le_needle);
      patterns_[2] = BytePattern(s.utf8_needle);
      count_ = 3;
      break;
    case smUnicodeIgnoreCase:
      utf16_pair_ = Utf16PairPattern::Make(s.utf16le_needle, s.utf16le_needle_upper,
                                           s.code_page_needle, s.code_page_needle_upper);
      if (utf16_pair_) {
        patterns_[0] = BytePattern(s.utf8_needle, s.utf8_needle_upper);
        count_ = 1;
        break;
      }
      patterns_[0] = BytePattern(s.code_page_needle, s.code_page_needle_upper);
      patterns_[1] = BytePattern(s.utf16le_needle, s.utf16le_needle_upper);
      patterns_[2] = BytePattern(s.utf8_needle, s.utf8_needle_upper);
      count_ = 3;
      break;
    case smIgnoreCase:
      patterns_[0] = BytePattern(s.code_page_needle, s.code_page_needle_upper);
      count_ = 1;
      break;
    case smPlain:
    case smHex:
      patterns_[0] = BytePattern(s.code_page_needle);
      count_ = 1;
      break;
    case smNameOnly: break;
  }
  for (std::size_t k = 0; k < count_; ++k)
    empty_needle_ = empty_needle_ || patterns_[k].size() == 0;
}

void ContentMatcher::WillScan(Folder& folder, const std::string_view* names, std::size_t count,
                              const ScanContext& context) {
  DropAhead();
  // An empty needle needs no read, and where the folder cannot batch its reads the files
  // are read one by one as they come.
  if (mode_ == smNameOnly || empty_needle_ || count == 0 || !folder.BatchesFirstBlocks()) return;
  count = std::min(count, kMostScannedAhead);
  // Room for as many blocks as the largest batch so far: the parallel search's batches
  // are smaller than the walk's, and its workers many.
  if (count > ahead_room_) {
    ahead_blocks_ = std::make_unique<unsigned char[]>(count * kScanBlock);
    ahead_room_ = count;
  }
  for (std::size_t k = 0; k < count; ++k) {
    ahead_names_[k].assign(names[k]);
    ahead_[k] = FirstBlock{};
    ahead_[k].name = ahead_names_[k];
    ahead_[k].buf = ahead_blocks_.get() + k * kScanBlock;
    ahead_[k].capacity = kScanBlock;
  }
  // A scan that counts the files still on the disk leaves those to its own reads, which
  // count them.
  folder.ReadFirstBlocks(ahead_, count, context.CountsNotCached());
  ahead_count_ = count;
}

const FirstBlock* ContentMatcher::TakeAhead(std::string_view name) {
  while (ahead_next_ < ahead_count_) {
    const FirstBlock& f = ahead_[ahead_next_++];
    if (f.name == name) return &f;
  }
  return nullptr;
}

bool ContentMatcher::ScanAhead(Folder& folder, std::string_view name, const std::string& full_path,
                               const FirstBlock& first, const ScanContext& context) {
  if (!first.open_status.ok()) throw FileOpenError(full_path, first.open_status);
  const ScanPatterns scan{patterns_, count_, utf16_pair_ ? &*utf16_pair_ : nullptr};
  const auto got = static_cast<std::size_t>(first.got);
  if (got < kScanBlock) {
    // A short block is the whole file: the folder batches only where a read is short
    // at the end of a file alone.
    context.Pump();
    if (context.Stopped()) return false;
    size_seen_ = static_cast<int64_t>(got);
    return AnyFound(scan, first.buf, got);
  }
  // A full block: the rest is read on from there by a reader of the file's own.
  Result<std::unique_ptr<FileReader>> reader = folder.OpenFile(name);
  if (!reader.ok()) throw FileOpenError(full_path, reader.status());
  if (!(*reader)->Skip(static_cast<int64_t>(got))) return false;
  return ScanForPatterns(**reader, -1, scan, context, buffer_, &size_seen_, first.buf);
}

bool ContentMatcher::FileMatchesContent(Folder& folder, std::string_view name,
                                        const std::string& full_path, const FileInfo& info,
                                        const ScanContext& context) {
  if (mode_ == smNameOnly) return true;
  // A FIFO or a device could block a read for ever or never end.
  if (!info.is_regular) return false;
  // An empty needle is found without reading; the first one does not even open the file.
  if (count_ > 0 && patterns_[0].size() == 0) return true;
  size_seen_ = -1;
  if (info.size < 0) {
    if (const FirstBlock* first = TakeAhead(name);
        first && (!first->open_status.ok() || first->got != kNotRead)) {
      return ScanAhead(folder, name, full_path, *first, context);
    }
  }
  Result<std::unique_ptr<FileReader>> reader = folder.OpenFile(name);
  if (!reader.ok()) throw FileOpenError(full_path, reader.status());
  if (empty_needle_) return true;
  // A size of 0 is asked again (a file may have been written to since its stat); a
  // negative one was not taken, and the scan reads until the file ends.
  const int64_t size = info.size == 0 ? (*reader)->Size() : info.size;
  size_seen_ = -1;
  const ScanPatterns scan{patterns_, count_, utf16_pair_ ? &*utf16_pair_ : nullptr};
  return ScanForPatterns(**reader, size, scan, context, buffer_, &size_seen_);
}

}  // namespace krevona

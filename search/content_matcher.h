// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The content test: does a file contain the needles of the run?
//
// The matcher scans each regular file once with the patterns of the run's mode
// (file_scan.h, byte_search.h). In the two Unicode modes the three needles (UTF-16BE,
// UTF-16LE, UTF-8) are looked for in the same read, so a file is read once; the file
// passes when any of them occurs. The two UTF-16 needles of a text whose units share
// their high byte (every Latin-1 text) take one filter pass between them.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "search/byte_search.h"
#include "search/file_scan.h"
#include "search/needles.h"
#include "search/run_hooks.h"

namespace krevona {

// The content test of a run, over the needles the content setup prepared. Entries that
// are not regular files are never opened and do not pass.
class ContentMatcher final : public ContentTest {
 public:
  // search must outlive the matcher and not change during the run.
  explicit ContentMatcher(const ContentSearch& search);

  bool FileMatchesContent(Folder& folder, std::string_view name, const std::string& full_path,
                          const FileInfo& info, const ScanContext& context) override;
  bool TakesUnstattedFiles() const override { return true; }
  int64_t SizeSeen() const override { return size_seen_; }
  void WillScan(Folder& folder, const std::string_view* names, std::size_t count,
                const ScanContext& context) override;
  void DropAhead() override { ahead_count_ = ahead_next_ = 0; }

 private:
  // The answer read ahead for name, or nullptr; passes over those before it.
  const FirstBlock* TakeAhead(std::string_view name);
  // The test of a file whose first block was read ahead.
  bool ScanAhead(Folder& folder, std::string_view name, const std::string& full_path,
                 const FirstBlock& first, const ScanContext& context);

  SearchMode mode_;
  BytePattern patterns_[3];
  std::size_t count_ = 0;
  std::optional<Utf16PairPattern> utf16_pair_;  // in place of the two UTF-16 patterns
  bool empty_needle_ = false;
  ScanBuffer buffer_;
  int64_t size_seen_ = -1;
  // The files read ahead: ahead_[ahead_next_, ahead_count_) are still to be asked about.
  FirstBlock ahead_[kMostScannedAhead];
  std::string ahead_names_[kMostScannedAhead];
  std::unique_ptr<unsigned char[]> ahead_blocks_;  // ahead_room_ blocks of kScanBlock bytes
  std::size_t ahead_room_ = 0;
  std::size_t ahead_count_ = 0, ahead_next_ = 0;
};

}  // namespace krevona

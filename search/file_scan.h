// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The block-wise scan of one file for a set of byte patterns.
//
// A file is read from its start in blocks of kScanBlock bytes into one buffer that is
// reused from file to file. The buffer keeps the last L - 1 bytes of each block in
// front of the next one, so an occurrence across a block seam is seen whole without
// reading anything twice; a needle longer than a block is handled the same way. Before
// every read the scan pumps the run's hook once and gives up when the run was stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "search/byte_search.h"
#include "search/run_hooks.h"

namespace krevona {

// Bytes read per block; the run's hook is pumped once per block.
inline constexpr std::size_t kScanBlock = 40960;

// How far a scan follows a file that grows while it is read, at least: growth up to the
// size the file had at the start, or this many bytes when that is more.
inline constexpr int64_t kGrowthFollowed = int64_t{1} << 20;

// A file that the content test cannot open; ends the run, unless the run passes over such
// files (SkipOrRethrow) and the cause is not a want of handles or memory.
class FileOpenError : public std::runtime_error {
 public:
  FileOpenError(const std::string& path, const Status& failure)
      : std::runtime_error("Unable to open file \"" + path + "\": " + failure.message()),
        path_(path),
        reason_(failure.message()),
        out_of_resources_(failure.resource_exhausted()) {}
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  // Out of handles or memory: a state of the whole run, not of the file.
  bool out_of_resources() const { return out_of_resources_; }

 private:
  std::string path_;
  std::string reason_;
  bool out_of_resources_;
};

// A content test's error for one file, met by the walk: when skipped is set and the error
// is a FileOpenError that is not out_of_resources, reports it there and returns, and the
// file is not a row; else rethrows it, and it ends the run. Both engines decide here.
void SkipOrRethrow(const std::exception_ptr& error, SkippedFiles* skipped);

// The read buffer of a scan, kept between files to spare an allocation per file.
class ScanBuffer {
 public:
  // Room for carry + kScanBlock bytes.
  unsigned char* Reserve(std::size_t carry);

 private:
  std::unique_ptr<unsigned char[]> data_;
  std::size_t capacity_ = 0;
};

// The needles a scan looks for: `count` patterns of at least one byte each and, where
// set, both UTF-16 forms of one more needle.
struct ScanPatterns {
  const BytePattern* patterns = nullptr;
  std::size_t count = 0;
  const Utf16PairPattern* utf16_pair = nullptr;
};

// Reads the file and reports whether any of the patterns occurs. size is the file's size as last
// seen, or negative when it was not taken: then after a first read that comes back short the scan
// reads on until a read gives nothing (a local file's read is short only at its end, so that read
// is empty and cheap; a network file system's may be short anywhere), and after a full one it asks
// the reader for the size. False when the run is stopped, a read gives nothing before the end of
// the file, or the file grew past what the scan follows (kGrowthFollowed). When the size
// was not taken and the scan ends with the file read or found, *size_seen (if given) is
// the size it had when the scan began: the bytes of the short first read, or the size
// asked after the first block.
//
// first_block, when given, is the file's first block read already (kScanBlock bytes, a full
// one); the reader then stands after it, and the scan goes on as if it had read the block.
bool ScanForPatterns(FileReader& reader, int64_t size, const ScanPatterns& patterns,
                     const ScanContext& context, ScanBuffer& buffer, int64_t* size_seen = nullptr,
                     const unsigned char* first_block = nullptr);

// Whether any of the patterns occurs in data[0, n).
bool AnyFound(const ScanPatterns& patterns, const unsigned char* data, std::size_t n);

// True when the file `name` in folder contains needle; an empty needle is true without
// opening the file. Throws FileOpenError (naming full_path) when it cannot be opened.
bool FindInFile(Folder& folder, std::string_view name, const std::string& full_path,
                std::string_view needle, const ScanContext& context);

// As FindInFile, in the sense of MatchAtNoCase; an empty lower needle gives true.
bool FindInFileNoCase(Folder& folder, std::string_view name, const std::string& full_path,
                      std::string_view lower, std::string_view upper, const ScanContext& context);

}  // namespace krevona

// SPDX-License-Identifier: MIT
// The content test: does a file contain the needles of the run?
//
// A file is read from its start in blocks of kScanBlock bytes into one buffer that is
// reused from file to file. The buffer keeps the last L - 1 bytes of each block in
// front of the next one, so an occurrence across a block seam is seen whole without
// reading anything twice; a needle longer than a block is handled the same way. Before
// every read the scan pumps the run's hook once and gives up when the run was stopped.
//
// In the two Unicode modes the three needles (UTF-16BE, UTF-16LE, UTF-8) are looked for
// in the same pass, so a file is read once; the file passes when any of them occurs.
//
// The in-memory searches give the first position at which the needle starts. They
// filter candidate positions on the needle's two rarest bytes (both case forms of each
// in the ignore-case search), sixteen positions at a time, and confirm each candidate
// byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "search/needles.h"
#include "search/search_engine.h"

namespace krevona {

// Bytes read per block; the run's hook is pumped once per block.
inline constexpr std::size_t kScanBlock = 40960;

// How far a scan follows a file that grows while it is read, at least: growth up to the
// size the file had at the start, or this many bytes when that is more.
inline constexpr int64_t kGrowthFollowed = int64_t{1} << 20;

// A file that the content test cannot open; ends the run.
class FileOpenError : public std::runtime_error {
 public:
  FileOpenError(const std::string& path, const std::string& reason)
      : std::runtime_error("Unable to open file \"" + path + "\": " + reason) {}
};

// True when needle lies whole in window at position i.
bool MatchAt(std::string_view needle, std::string_view window, std::size_t i);

// True when every byte of the window from i on equals the lower or the upper needle's
// byte at that place, over the lower needle's length; where the upper needle is shorter
// only the lower byte counts.
bool MatchAtNoCase(std::string_view lower, std::string_view upper, std::string_view window,
                   std::size_t i);

// The first position at which needle occurs in window, or -1.
std::ptrdiff_t FindBytes(std::string_view needle, std::string_view window);

// The first position at which MatchAtNoCase holds, or -1.
std::ptrdiff_t FindBytesNoCase(std::string_view lower, std::string_view upper,
                               std::string_view window);

// Caps the vector filters the searches use: 2 AVX2 where the processor has it (the
// default), 1 SSE2, 0 none. For tests of every path on any machine.
void LimitVectorFilters(int level);

// A needle (or a lower/upper pair) made ready for repeated searches.
class BytePattern {
 public:
  BytePattern() = default;
  // An exact needle.
  explicit BytePattern(std::string_view needle);
  // A lower-case needle and its upper-case partner.
  BytePattern(std::string_view lower, std::string_view upper);

  std::size_t size() const { return lower_.size(); }
  // The first position of the pattern in data[0, n), or -1.
  std::ptrdiff_t Find(const unsigned char* data, std::size_t n) const;
  // True when the pattern matches the size() bytes at `at`.
  bool Confirm(const unsigned char* at) const;

  // The filter: two positions of the needle, each with the two bytes it accepts.
  std::size_t offset1() const { return offset1_; }
  std::size_t offset2() const { return offset2_; }
  unsigned char first1() const { return first1_; }
  unsigned char second1() const { return second1_; }
  unsigned char first2() const { return first2_; }
  unsigned char second2() const { return second2_; }
  bool two_case() const { return two_case_; }

 private:
  void ChooseFilter();

  std::string lower_;
  std::string other_;  // the byte each position also accepts (the lower one where none)
  bool two_case_ = false;
  // The two positions tested first, each with the two bytes it accepts.
  std::size_t offset1_ = 0, offset2_ = 0;
  unsigned char first1_ = 0, second1_ = 0, first2_ = 0, second2_ = 0;
};

// The read buffer of a scan, kept between files to spare an allocation per file.
class ScanBuffer {
 public:
  // Room for carry + kScanBlock bytes.
  unsigned char* Reserve(std::size_t carry);

 private:
  std::unique_ptr<unsigned char[]> data_;
  std::size_t capacity_ = 0;
};

// Reads the file and reports whether any of the patterns occurs; each has at least one
// byte. size is the file's size as last seen, or negative to ask the reader. False when
// the run is stopped, a read gives nothing before the end of the file, or the file grew
// past what the scan follows (kGrowthFollowed).
bool ScanForPatterns(FileReader& reader, int64_t size, const BytePattern* patterns,
                     std::size_t count, const ScanContext& context, ScanBuffer& buffer);

// True when the file `name` in folder contains needle; an empty needle is true without
// opening the file. Throws FileOpenError (naming full_path) when it cannot be opened.
bool FindInFile(Folder& folder, std::string_view name, const std::string& full_path,
                std::string_view needle, const ScanContext& context);

// As FindInFile, in the sense of MatchAtNoCase; an empty lower needle gives true.
bool FindInFileNoCase(Folder& folder, std::string_view name, const std::string& full_path,
                      std::string_view lower, std::string_view upper,
                      const ScanContext& context);

// The content test of a run, over the needles the content setup prepared. Entries that
// are not regular files are never opened and do not pass.
class ContentMatcher final : public ContentTest {
 public:
  // search must outlive the matcher and not change during the run.
  explicit ContentMatcher(const ContentSearch& search);

  bool FileMatchesContent(Folder& folder, std::string_view name, const std::string& full_path,
                          const FileInfo& info, const ScanContext& context) override;

 private:
  SearchMode mode_;
  BytePattern patterns_[3];
  std::size_t count_ = 0;
  bool empty_needle_ = false;
  ScanBuffer buffer_;
};

}  // namespace krevona

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/content_matcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <random>

#include "platform/clock.h"
#include "search/run_control.h"
#include "tests/fixed_clock.h"
#include "tests/fixture_tree.h"

namespace krevona {
namespace {

using testing::FixedClock;

using namespace std::string_literals;

// The definitions, position by position, to compare the fast searches with.
std::ptrdiff_t SlowFind(std::string_view lower, std::string_view upper, std::string_view w) {
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (MatchAtNoCase(lower, upper, w, i)) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// ---- In-memory searches ----------------------------------------------------------

TEST(MatchAt, WholeNeedleInsideTheWindow) {
  EXPECT_TRUE(MatchAt("ab", "xab", 1));
  EXPECT_FALSE(MatchAt("ab", "xab", 2));  // would run past the end
  EXPECT_FALSE(MatchAt("ab", "xa", 1));
  EXPECT_TRUE(MatchAt("\x00\x41"s, "\x00\x41"s, 0));
}

TEST(MatchAtNoCase, EachPositionTakesEitherForm) {
  struct Case {
    std::string lower, upper, window;
    bool match;
  } cases[] = {
      {"ab", "AB", "ab", true},
      {"ab", "AB", "aB", true},
      {"ab", "AB", "Ab", true},
      {"ab", "AB", "AB", true},
      {"ab", "AB", "ba", false},
      {"ab", "AB", "a", false},
      // Long s: the upper form S is one byte, so the second byte has only its lower form.
      {"\xC5\xBF", "S", "S\xBF", true},
      {"\xC5\xBF", "S", "SS", false},
      {"\xC5\xBF", "S", "S", false},
      // U+0250 and its three-byte capital U+2C6F: bytes, not characters, are compared,
      // over the lower form's two bytes.
      {"\xC9\x90", "\xE2\xB1\xAF", "\xE2\xB1", true},
      {"\xC9\x90", "\xE2\xB1\xAF", "\xC9\xB1", true},
      {"\xC9\x90", "\xE2\xB1\xAF", "\xE2\x90", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchAtNoCase(c.lower, c.upper, c.window, 0), c.match) << c.window;
    EXPECT_EQ(FindBytesNoCase(c.lower, c.upper, "--" + c.window) == 2, c.match) << c.window;
  }
}

TEST(FindBytes, FirstPositionOrMinusOne) {
  EXPECT_EQ(FindBytes("ab", ""), -1);
  EXPECT_EQ(FindBytes("ab", "a"), -1);
  EXPECT_EQ(FindBytes("ab", "ab"), 0);
  EXPECT_EQ(FindBytes("ab", "xxabab"), 2);
  EXPECT_EQ(FindBytes("aab", "aaaab"), 2);
  const std::string window = std::string(100, 'x') + "needle" + std::string(30, 'x') + "needle";
  EXPECT_EQ(FindBytes("needle", window), 100);
  EXPECT_EQ(FindBytes("needle", window.substr(0, 105)), -1);  // one byte short
  EXPECT_EQ(FindBytes("x", "\x00\x00x"s), 2);
  // The window ends inside a needle whose rest follows in memory: no hit past the end.
  const std::string longer = std::string(31, 'x') + "bca";
  for (std::size_t n = 30; n < longer.size(); ++n) {
    EXPECT_EQ(FindBytes("bca", std::string_view(longer).substr(0, n)), -1) << n;
    EXPECT_EQ(FindBytesNoCase("bca", "BCA", std::string_view(longer).substr(0, n)), -1) << n;
  }
  EXPECT_EQ(FindBytesNoCase("e", "E", "xxxxxxxxxxxxxxxxxxxxEe"), 20);
}

// The filters test sixteen positions at a time on the needle's rarest bytes; random
// windows over a small alphabet make many near misses, candidates in every lane and
// needles that end at every distance from the window's end.
TEST(FindBytes, AgreesWithTheDefinitionOnRandomWindows) {
  std::mt19937 rng(12345);
  const std::string alphabet = "aAbB\x00\xFFz"s;
  auto random_text = [&](std::size_t n, std::size_t letters) {
    std::string s(n, ' ');
    for (char& c : s) c = alphabet[rng() % letters];
    return s;
  };
  for (int round = 0; round < 30000; ++round) {
    LimitVectorFilters(round % 3);  // AVX2 (where present), SSE2, plain
    const std::size_t letters = 2 + rng() % (alphabet.size() - 1);
    const std::string window = random_text(rng() % 100, letters);
    const std::string needle = random_text(1 + rng() % 5, letters);
    ASSERT_EQ(FindBytes(needle, window), SlowFind(needle, needle, window))
        << round << " " << needle << " in " << window;
    // Lower/upper pairs, also of different lengths.
    std::string upper = needle;
    for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    upper.resize(rng() % (needle.size() + 2), 'B');
    ASSERT_EQ(FindBytesNoCase(needle, upper, window), SlowFind(needle, upper, window))
        << round << " " << needle << "/" << upper << " in " << window;
  }
  LimitVectorFilters(2);
}

// Both UTF-16 forms of a needle whose units share a high byte are found in one pass:
// exactly where either form lies whole in the window, also at its very start and end,
// with the same high byte in a text beyond Latin-1, and in both case forms.
TEST(Utf16PairPattern, FindsEitherFormWhereASearchForEachWould) {
  struct Needle {
    std::string lower_le, upper_le, lower_be, upper_be;
  };
  const Needle needles[] = {
      {"A\0b\0"s, "", "\0A\0b"s, ""},
      {"a\0b\0"s, "A\0B\0"s, "\0a\0b"s, "\0A\0B"s},
      {"\x16\x04\x36\x04"s, "", "\x04\x16\x04\x36"s, ""},  // "Жж"
      {"\x00\x00\x41\x00"s, "", "\x00\x00\x00\x41"s, ""},  // U+0000 then "A"
      {"Z\0"s, "", "\0Z"s, ""},
  };
  std::mt19937 rng(2024);
  const std::string alphabet =
      "\x00\x04\x16\x36"
      "AaBbZ"s;
  for (const Needle& needle : needles) {
    const auto pair =
        Utf16PairPattern::Make(needle.lower_le, needle.upper_le, needle.lower_be, needle.upper_be);
    ASSERT_TRUE(pair.has_value()) << needle.lower_le;
    for (int round = 0; round < 20000; ++round) {
      LimitVectorFilters(round % 3);
      std::string window(rng() % 24, ' ');
      for (char& c : window) c = alphabet[rng() % alphabet.size()];
      const bool expected = SlowFind(needle.lower_le, needle.upper_le, window) >= 0 ||
                            SlowFind(needle.lower_be, needle.upper_be, window) >= 0;
      ASSERT_EQ(pair->FoundIn(reinterpret_cast<const unsigned char*>(window.data()), window.size()),
                expected)
          << round;
    }
  }
  LimitVectorFilters(2);
}

// Needles of other shapes keep their own passes.
TEST(Utf16PairPattern, OnlyForUnitsOfOneHighByte) {
  const struct {
    const char* what;
    std::string lower_le, upper_le, lower_be, upper_be;
  } cases[] = {
      {"empty", "", "", "", ""},
      {"odd length", "A\0b"s, "", "\0A\0"s, ""},
      {"two high bytes (A€)", "A\0\xAC\x20"s, "", "\0A\x20\xAC"s, ""},
      {"case forms of other lengths", "\xDF\0"s, "S\0S\0"s, "\0\xDF"s, "\0S\0S"s},
      {"big-endian form not the swapped one", "A\0b\0"s, "", "\0A\0c"s, ""},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Utf16PairPattern::Make(c.lower_le, c.upper_le, c.lower_be, c.upper_be)) << c.what;
  }
}

// ---- File scans --------------------------------------------------------------------

// Files held in memory; each reader can be made to give short reads, to fail, or to
// report a size it never delivers.
struct MemoryFile {
  MemoryFile() = default;
  MemoryFile(std::string c, std::size_t ch = 0, int64_t claimed = -1, std::ptrdiff_t fail = 0)
      : content(std::move(c)), chunk(ch), claimed_size(claimed), fail_with(fail) {}
  std::string content;
  std::size_t chunk = 0;         // most bytes per read; 0: as many as asked
  int64_t claimed_size = -1;     // size reported when >= 0
  std::ptrdiff_t fail_with = 0;  // once content is exhausted, what reads return
  std::string grows_by;          // appended after the first read
  bool endless = false;          // every read is full and the size is always one more
  bool on_disk = false;          // ReadCached says the bytes are not in memory
};

struct Counters {
  int opens = 0;
  int reads = 0;
  int cached_reads = 0;  // calls of ReadCached
  int sizes = 0;         // calls of Size
  std::size_t largest_read = 0;
};

class MemoryReader final : public FileReader {
 public:
  MemoryReader(MemoryFile file, Counters& counters) : f_(std::move(file)), c_(counters) {}
  std::ptrdiff_t ReadCached(void* buf, std::size_t n) override {
    ++c_.cached_reads;
    return f_.on_disk ? kNotCached : Read(buf, n);
  }
  std::ptrdiff_t Read(void* buf, std::size_t n) override {
    ++c_.reads;
    c_.largest_read = std::max(c_.largest_read, n);
    if (f_.endless) {
      std::fill_n(static_cast<char*>(buf), n, 'x');
      pos_ += n;
      return static_cast<std::ptrdiff_t>(n);
    }
    if (f_.chunk > 0) n = std::min(n, f_.chunk);
    n = std::min(n, f_.content.size() - pos_);
    if (n == 0 && f_.fail_with != 0) return f_.fail_with;
    std::copy_n(f_.content.data() + pos_, n, static_cast<char*>(buf));
    pos_ += n;
    if (!f_.grows_by.empty()) {
      f_.content += f_.grows_by;
      f_.grows_by.clear();
    }
    return static_cast<std::ptrdiff_t>(n);
  }
  int64_t Size() override {
    ++c_.sizes;
    if (f_.endless) return static_cast<int64_t>(pos_) + 1;
    return f_.claimed_size >= 0 ? f_.claimed_size : static_cast<int64_t>(f_.content.size());
  }

 private:
  MemoryFile f_;
  std::size_t pos_ = 0;
  Counters& c_;
};

class MemoryFolder final : public Folder {
 public:
  std::map<std::string, MemoryFile, std::less<>> files;
  std::string open_error = "No such file or directory";
  Counters counters;

  bool Next(DirEntry& /*entry*/) override { return false; }
  bool Stat(std::string_view /*name*/, FileInfo& /*info*/) override { return false; }
  Result<std::unique_ptr<Folder>> OpenSub(std::string_view name) override {
    return Status::Failure("Not a directory", std::string(name));
  }
  Result<std::unique_ptr<FileReader>> OpenFile(std::string_view name) override {
    const auto it = files.find(name);
    if (it == files.end()) return Status::Failure(open_error);
    ++counters.opens;
    return std::unique_ptr<FileReader>(std::make_unique<MemoryReader>(it->second, counters));
  }
  FolderId Id() const override { return {}; }
};

// Counts pumps and presses Stop at a chosen one.
class StopAtPump final : public RunHooks {
 public:
  StopAtPump(RunControl& run, int stop_at) : run_(run), stop_at_(stop_at) {}
  void Pump(const WalkProgress& /*progress*/) override {
    if (++pumps == stop_at_) run_.Stop();
  }
  int pumps = 0;

 private:
  RunControl& run_;
  int stop_at_;
};

class ScanTest : public ::testing::Test {
 protected:
  bool Find(const MemoryFile& file, const std::string& needle) {
    folder_.files["f"] = file;
    return FindInFile(folder_, "f", "/t/f", needle, Context());
  }
  bool FindNoCase(const MemoryFile& file, const std::string& lower, const std::string& upper) {
    folder_.files["f"] = file;
    return FindInFileNoCase(folder_, "f", "/t/f", lower, upper, Context());
  }
  const ScanContext& Context() {
    context_.emplace(run_, &hooks_, progress_);
    return *context_;
  }

  FixedClock clock_;
  RunControl run_{clock_};
  StopAtPump hooks_{run_, -1};
  WalkProgress progress_;
  std::optional<ScanContext> context_;
  MemoryFolder folder_;
};

std::string Filler(std::size_t n) {
  std::string filler(n, 'x');
  return filler;
}

TEST_F(ScanTest, OccurrencesAtTheEdgesAndAcrossTheSeam) {
  struct Case {
    const char* what;
    std::string content;
    std::string needle;
    bool found;
  } cases[] = {
      {"at offset 0", "ab" + Filler(100000), "ab", true},
      {"ending at the last byte", Filler(100000) + "ab", "ab", true},
      {"at 40959, across the seam", Filler(40959) + "ab" + Filler(9000), "ab", true},
      {"exactly one block, at its end", Filler(40958) + "ab", "ab", true},
      {"40961 bytes ending in the needle", Filler(40959) + "ab", "ab", true},
      {"across the second seam", Filler(2 * 40960 - 3) + "abcdef" + Filler(10), "abcdef", true},
      {"missing", Filler(150000), "ab", false},
      {"empty file", "", "ab", false},
      {"needle longer than the file", "abc", "abcd", false},
      {"needle longer than a block", Filler(30000) + "a" + Filler(50000) + "b" + Filler(9),
       "a" + Filler(50000) + "b", true},
      {"needle longer than a block, cut short", Filler(30000) + "a" + Filler(50000),
       "a" + Filler(50000) + "b", false},
  };
  for (const Case& c : cases) {
    // Whole blocks, short reads that move the seams, and one byte at a time.
    for (const std::size_t chunk : {std::size_t{0}, std::size_t{1000}, std::size_t{1}}) {
      if (chunk == 1 && c.content.size() > 100000) continue;
      MemoryFile file{c.content, chunk};
      EXPECT_EQ(Find(file, c.needle), c.found) << c.what << ", reads of " << chunk;
      std::string upper = c.needle;
      std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
      MemoryFile shouting{c.content, chunk};
      std::transform(shouting.content.begin(), shouting.content.end(), shouting.content.begin(),
                     ::toupper);
      EXPECT_EQ(FindNoCase(shouting, c.needle, upper), c.found) << c.what << " (no case)";
    }
  }
}

TEST_F(ScanTest, ReadsEachBlockOnceAndPumpsBeforeEachRead) {
  Find({Filler(40960)}, "ab");
  EXPECT_EQ(folder_.counters.reads, 1);  // exactly one block: no step back, no second read
  EXPECT_EQ(hooks_.pumps, 1);
  EXPECT_EQ(folder_.counters.largest_read, kScanBlock);

  folder_.counters = {};
  hooks_.pumps = 0;
  Find({Filler(200000)}, "ab");
  EXPECT_EQ(folder_.counters.reads, 5);  // 200000 bytes in blocks of 40960
  EXPECT_EQ(hooks_.pumps, 5);
}

TEST_F(ScanTest, StopEndsTheScanBeforeTheNextRead) {
  StopAtPump stopper(run_, 3);
  folder_.files["f"] = {Filler(1000000) + "ab"};
  const ScanContext context(run_, &stopper, progress_);
  EXPECT_FALSE(FindInFile(folder_, "f", "/t/f", "ab", context));
  EXPECT_EQ(folder_.counters.reads, 2);
}

// A scan that counts files not in memory asks for the first block without waiting, and
// reads it plainly when it is on the disk; one that does not count never asks.
TEST_F(ScanTest, FirstBlockOnTheDiskIsCountedAndReadAnyway) {
  std::atomic<uint32_t> not_cached{0};
  const ScanContext counting(run_, &hooks_, progress_, &not_cached);
  for (const bool on_disk : {false, true}) {
    MemoryFile file{Filler(50000) + "ab"};
    file.on_disk = on_disk;
    folder_.files["f"] = file;
    folder_.counters = {};
    EXPECT_TRUE(FindInFile(folder_, "f", "/t/f", "ab", counting)) << on_disk;
    EXPECT_EQ(folder_.counters.cached_reads, 1);
    EXPECT_EQ(folder_.counters.reads, 2);  // each block once, the first one included
  }
  EXPECT_EQ(not_cached.load(), 1u);
  folder_.counters = {};
  EXPECT_TRUE(Find({Filler(10) + "ab"}, "ab"));
  EXPECT_EQ(folder_.counters.cached_reads, 0);
}

TEST_F(ScanTest, ReadsThatEndEarlyEndTheScan) {
  // The size promises more than the reads deliver: 0 and then -1 from read.
  EXPECT_FALSE(Find({"abc", 0, 1000000}, "zz"));
  EXPECT_FALSE(Find({"abc", 0, 1000000, -1}, "zz"));
  EXPECT_TRUE(Find({"abczz", 2, 1000000}, "zz"));
}

TEST_F(ScanTest, AFileThatGrowsIsFollowed) {
  MemoryFile file{Filler(40960)};
  file.grows_by = Filler(100) + "ab";
  EXPECT_TRUE(Find(file, "ab"));
}

TEST_F(ScanTest, AFileThatNeverStopsGrowingStillEndsTheScan) {
  MemoryFile file{"x"};
  file.endless = true;
  EXPECT_FALSE(Find(file, "ab"));
  // Followed for kGrowthFollowed bytes beyond its first size of one byte.
  EXPECT_EQ(folder_.counters.reads, static_cast<int>((1 + kGrowthFollowed) / kScanBlock + 1));
}

TEST_F(ScanTest, EmptyNeedleIsFoundWithoutOpening) {
  EXPECT_TRUE(FindInFile(folder_, "missing", "/t/missing", "", Context()));
  EXPECT_TRUE(FindInFileNoCase(folder_, "missing", "/t/missing", "", "X", Context()));
  EXPECT_EQ(folder_.counters.opens, 0);
}

TEST_F(ScanTest, OpenFailureNamesThePathAndTheReason) {
  folder_.open_error = "Permission denied";
  try {
    FindInFile(folder_, "locked", "/t/locked", "ab", Context());
    FAIL() << "no error";
  } catch (const FileOpenError& e) {
    EXPECT_STREQ(e.what(), "Unable to open file \"/t/locked\": Permission denied");
  }
  // An empty file is still opened, so it fails the same way.
  EXPECT_THROW(FindInFile(folder_, "empty-but-locked", "/t/x", "ab", Context()), FileOpenError);
}

TEST_F(ScanTest, SystemReasonFromTheRealFileSystem) {
  testing::FixtureTree tree;
  tree.File("present", "abc");
  auto folder = SystemFileSystem().OpenFolder(tree.root());
  ASSERT_TRUE(folder.ok());
  EXPECT_TRUE(FindInFile(**folder, "present", tree.Path("present"), "bc", Context()));
  try {
    FindInFile(**folder, "gone", tree.Path("gone"), "ab", Context());
    FAIL() << "no error";
  } catch (const FileOpenError& e) {
    EXPECT_EQ(e.what(), "Unable to open file \"" + tree.Path("gone") +
                            "\": " + testing::SystemReason(testing::Failure::kNoSuchFile));
  }
}

// Randomised: needles planted anywhere, read in chunks of any size, compared with a
// search of the whole content.
TEST_F(ScanTest, AgreesWithAWholeFileSearch) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    const std::size_t size = rng() % 130000;
    std::string content(size, 'a');
    for (char& c : content) c = "abAB"[rng() % 4];
    std::string needle(1 + rng() % 12, 'a');
    for (char& c : needle) c = "xyXY"[rng() % 4];
    if (size > needle.size() && rng() % 2) {
      content.replace(rng() % (size - needle.size()), needle.size(), needle);
    }
    const std::size_t chunk = rng() % 3 == 0 ? 1 + rng() % 50000 : 0;
    const bool expected = content.find(needle) != std::string::npos;
    ASSERT_EQ(Find({content, chunk}, needle), expected) << round;
    std::string lower = needle;
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    std::string upper = lower;
    for (char& c : upper) c = static_cast<char>(std::toupper(c));
    std::string folded = content;
    for (char& c : folded) c = static_cast<char>(std::tolower(c));
    ASSERT_EQ(FindNoCase({content, chunk}, lower, upper), folded.find(lower) != std::string::npos)
        << round;
  }
}

// ---- The content test of a run -----------------------------------------------------

class MatcherTest : public ScanTest {
 protected:
  bool Matches(const ContentSearch& search, const std::string& content, bool regular = true) {
    folder_.files["f"] = {content};
    ContentMatcher matcher(search);
    FileInfo info;
    info.is_regular = regular;
    info.size = static_cast<int64_t>(content.size());
    return matcher.FileMatchesContent(folder_, "f", "/t/f", info, Context());
  }
};

TEST_F(MatcherTest, UnicodeModesFindAnyOfTheThreeInOneRead) {
  ContentSearch exact;
  exact.mode = smUnicode;
  exact.code_page_needle = "\x00\x41\x00\x62"s;
  exact.utf16le_needle = "\x41\x00\x62\x00"s;
  exact.utf8_needle = "Ab";
  ContentSearch folded = exact;
  folded.mode = smUnicodeIgnoreCase;
  folded.code_page_needle = "\x00\x61\x00\x62"s;
  folded.code_page_needle_upper = "\x00\x41\x00\x42"s;
  folded.utf16le_needle = "\x61\x00\x62\x00"s;
  folded.utf16le_needle_upper = "\x41\x00\x42\x00"s;
  folded.utf8_needle = "ab";
  folded.utf8_needle_upper = "AB";
  struct Case {
    std::string content;
    bool exact, folded;
  } cases[] = {
      {Filler(50000) + "\x00\x41\x00\x62"s, true, true},
      {"\x41\x00\x62\x00"s + Filler(50000), true, true},
      {Filler(40959) + "Ab", true, true},
      {Filler(40959) + "aB", false, true},
      {"\x00\x61\x00\x42"s, false, true},
      {"A b", false, false},
  };
  for (const Case& c : cases) {
    folder_.counters = {};
    EXPECT_EQ(Matches(exact, c.content), c.exact) << c.content.substr(c.content.size() - 4);
    EXPECT_EQ(Matches(folded, c.content), c.folded) << c.content.substr(c.content.size() - 4);
    EXPECT_EQ(folder_.counters.opens, 2);  // once per run
  }
  // A file without any of them is read to its end once.
  folder_.counters = {};
  Matches(exact, Filler(100000));
  EXPECT_EQ(folder_.counters.reads, 3);
}

// A file whose stat was not taken: a file shorter than a block costs its read and an
// empty one, and no size; a short read that is not the end (as a network file system may
// give) is read past; from a full first block on, the size is asked once and the scan
// goes on as with a known size.
TEST_F(MatcherTest, UnstattedFilesAreReadUntilTheyEnd) {
  ContentSearch s;
  s.mode = smPlain;
  s.code_page_needle = "ab";
  struct Case {
    const char* what;
    std::string content;
    bool found;
    int reads, sizes;
    std::size_t chunk = 0;  // most bytes a read gives; 0: as many as asked
  } cases[] = {
      {"empty", "", false, 1, 0},
      {"short, found", "xxab", true, 1, 0},
      {"short, missing", Filler(40959), false, 2, 0},
      {"short reads before the end, found after them", Filler(25) + "ab", true, 3, 1, 10},
      {"one block, found at its end", Filler(40958) + "ab", true, 1, 1},
      {"one block, missing", Filler(40960), false, 1, 2},
      {"across the seam", Filler(40959) + "ab", true, 2, 1},
      {"three blocks, missing", Filler(2 * 40960 + 7), false, 3, 1},
      {"three blocks, in the last", Filler(2 * 40960 + 7) + "ab", true, 3, 1},
  };
  for (const Case& c : cases) {
    folder_.files["f"] = {c.content, c.chunk};
    folder_.counters = {};
    ContentMatcher matcher(s);
    ASSERT_TRUE(matcher.TakesUnstattedFiles());
    FileInfo unstatted;
    unstatted.is_regular = true;
    unstatted.size = -1;
    EXPECT_EQ(matcher.FileMatchesContent(folder_, "f", "/t/f", unstatted, Context()), c.found)
        << c.what;
    EXPECT_EQ(folder_.counters.reads, c.reads) << c.what;
    EXPECT_EQ(folder_.counters.sizes, c.sizes) << c.what;
    if (c.found) {
      EXPECT_EQ(matcher.SizeSeen(), static_cast<int64_t>(c.content.size())) << c.what;
    }
  }
  // A file that grows after its full first block is followed as far as a stat at the
  // first read would have let it grow.
  MemoryFile grows{Filler(40960)};
  grows.grows_by = Filler(100) + "ab";
  folder_.files["f"] = grows;
  ContentMatcher matcher(s);
  FileInfo unstatted;
  unstatted.is_regular = true;
  unstatted.size = -1;
  EXPECT_TRUE(matcher.FileMatchesContent(folder_, "f", "/t/f", unstatted, Context()));
  // The row's size is the one asked after the first block (the fake grows with that read).
  EXPECT_EQ(matcher.SizeSeen(), 40960 + 102);
}

TEST_F(MatcherTest, ModesPickTheirNeedles) {
  ContentSearch s;
  s.code_page_needle = "one";
  s.code_page_needle_upper = "ONE";
  s.utf16le_needle = s.utf16le_needle_upper = s.utf8_needle = s.utf8_needle_upper = "two";
  s.mode = smPlain;
  EXPECT_TRUE(Matches(s, "-one-"));
  EXPECT_FALSE(Matches(s, "-ONE-two-"));
  s.mode = smHex;
  EXPECT_TRUE(Matches(s, "-one-"));
  s.mode = smIgnoreCase;
  EXPECT_TRUE(Matches(s, "-oNe-"));
  EXPECT_FALSE(Matches(s, "-two-"));
  s.mode = smNameOnly;
  folder_.counters = {};
  EXPECT_TRUE(Matches(s, "anything"));
  EXPECT_EQ(folder_.counters.opens, 0);
}

TEST_F(MatcherTest, EntriesThatAreNotRegularFilesAreNeverOpened) {
  ContentSearch s;
  s.mode = smPlain;
  s.code_page_needle = "x";
  EXPECT_FALSE(Matches(s, "x", /*regular=*/false));
  EXPECT_EQ(folder_.counters.opens, 0);
}

}  // namespace
}  // namespace krevona

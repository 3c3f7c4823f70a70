// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Work a folder does for several entries in one go: a batch of first blocks answers as
// opening and reading each file would, a batch of stats as a stat of each, and the
// content test gives, for files read ahead, the answers and sizes it gives for files it
// opens itself.
#include <gtest/gtest.h>
#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "search/content_matcher.h"
#include "search/file_scan.h"
#include "search/run_control.h"
#include "tests/fixed_clock.h"
#include "tests/fixture_tree.h"

namespace krevona {
namespace {

using testing::FixedClock;
using testing::FixtureTree;

// Bytes without the needles below; i makes each file's bytes its own.
std::string Filler(std::size_t n, int i = 0) {
  std::string s(n, 'x');
  for (std::size_t k = 0; k < n; k += 7) s[k] = static_cast<char>('0' + (k / 7 + i) % 10);
  return s;
}

std::unique_ptr<Folder> OpenFolder(const std::string& path) {
  Result<std::unique_ptr<Folder>> folder = SystemFileSystem().OpenFolder(path);
  EXPECT_TRUE(folder.ok()) << path;
  return folder.ok() ? std::move(folder).value() : nullptr;
}

// What OpenFile and one Read of kScanBlock bytes give.
struct PlainAnswer {
  std::string failure;  // the open's message; empty when it opened
  std::string bytes;
};

PlainAnswer ReadPlainly(Folder& folder, std::string_view name) {
  Result<std::unique_ptr<FileReader>> reader = folder.OpenFile(name);
  if (!reader.ok()) return {reader.message(), ""};
  std::string block(kScanBlock, '\0');
  const std::ptrdiff_t got = (*reader)->Read(block.data(), block.size());
  block.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return {"", block};
}

// Sizes on both sides of a page and of a block, more files than one batch of the ring
// takes, a name that is gone and one that is a folder.
TEST(FirstBlocks, ABatchAnswersAsOpeningAndReadingEachFileWould) {
  FixtureTree tree;
  const std::vector<std::size_t> sizes = {0,     1,     100,   4095,  4096,   4097, 12288,
                                          12289, 40959, 40960, 40961, 100000, 7,    8,
                                          9,     10,    11,    12,    13,     14};
  std::vector<std::string> names;
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    names.push_back("f" + std::to_string(k));
    tree.File("d/" + names.back(), Filler(sizes[k], static_cast<int>(k)));
  }
  names.emplace_back("gone");
  tree.Folder("d/sub");
  names.emplace_back("sub");
  std::unique_ptr<Folder> folder = OpenFolder(tree.Path("d"));
  ASSERT_TRUE(folder);
  if (!folder->BatchesFirstBlocks()) GTEST_SKIP() << "no batched reads on this system";

  std::vector<std::string> blocks(names.size(), std::string(kScanBlock, '\0'));
  std::vector<FirstBlock> batch(names.size());
  for (std::size_t k = 0; k < names.size(); ++k) {
    batch[k].name = names[k];
    batch[k].buf = reinterpret_cast<unsigned char*>(blocks[k].data());
    batch[k].capacity = kScanBlock;
  }
  for (const bool only_cached : {false, true}) {
    folder->ReadFirstBlocks(batch.data(), batch.size(), only_cached);
    int read_ahead = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
      const PlainAnswer plain = ReadPlainly(*folder, names[k]);
      const FirstBlock& b = batch[k];
      if (!b.open_status.ok()) {
        EXPECT_EQ(b.open_status.message(), plain.failure) << names[k];
        continue;
      }
      EXPECT_EQ(plain.failure, "") << names[k];
      if (b.got == kNotRead) continue;  // left to the caller: always allowed
      ++read_ahead;
      ASSERT_GE(b.got, 0) << names[k];
      EXPECT_EQ(blocks[k].substr(0, static_cast<std::size_t>(b.got)), plain.bytes) << names[k];
    }
    // The missing name fails as its open would; the files were read ahead (a block that
    // ends at a whole page may be left to the caller, and a folder is).
    EXPECT_FALSE(batch[names.size() - 2].open_status.ok());
    EXPECT_GE(read_ahead, static_cast<int>(sizes.size()) - 3) << only_cached;
  }
}

#ifdef __linux__
bool DropPagesAfterTheFirst(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  fdatasync(fd);
  const bool dropped = posix_fadvise(fd, 4096, 0, POSIX_FADV_DONTNEED) == 0;
  close(fd);
  return dropped;
}

// A file whose pages after the first are dropped from memory: a read that does not wait
// stops after the first page, which must not be taken for the end of the file.
TEST(FirstBlocks, AReadThatStopsAtAPageOnTheDiskIsNotTheEnd) {
  FixtureTree tree;
  const std::string content = Filler(3 * 4096 + 1);
  tree.File("d/partly", content);
  if (!DropPagesAfterTheFirst(tree.Path("d/partly"))) GTEST_SKIP() << "pages cannot be dropped";
  std::unique_ptr<Folder> folder = OpenFolder(tree.Path("d"));
  ASSERT_TRUE(folder);
  if (folder->BatchesFirstBlocks()) {
    std::string block(kScanBlock, '\0');
    FirstBlock batch;
    batch.name = "partly";
    batch.buf = reinterpret_cast<unsigned char*>(block.data());
    batch.capacity = kScanBlock;
    folder->ReadFirstBlocks(&batch, 1, true);
    if (batch.got != kNotRead) {
      EXPECT_EQ(batch.got, static_cast<std::ptrdiff_t>(content.size()));
      EXPECT_TRUE(block.compare(0, content.size(), content) == 0);
    }
  }
  // The batch's read may have brought them back.
  ASSERT_TRUE(DropPagesAfterTheFirst(tree.Path("d/partly")));
  Result<std::unique_ptr<FileReader>> reader = folder->OpenFile("partly");
  ASSERT_TRUE(reader.ok());
  std::string block(kScanBlock, '\0');
  const std::ptrdiff_t got = (*reader)->ReadCached(block.data(), block.size());
  if (got != kNotCached) {
    EXPECT_EQ(got, static_cast<std::ptrdiff_t>(content.size()));
    EXPECT_TRUE(block.compare(0, content.size(), content) == 0);
  }
}
#endif

// Files of sizes and dates of their own, folders, links to both, a dangling link and a
// name that is gone, more than one batch of them: each answer is Stat's.
TEST(StatMany, GivesWhatStatGivesForEachEntry) {
  FixtureTree tree;
  std::vector<std::string> names;
  for (int k = 0; k < 40; ++k) {
    names.push_back("f" + std::to_string(k));
    tree.File("d/" + names.back(), Filler(static_cast<std::size_t>(k) * 1000));
    tree.SetMtime("d/" + names.back(), 1700000000 + k * 86400);
  }
  tree.Folder("d/sub");
  names.emplace_back("sub");
  names.emplace_back("gone");
  if (testing::CanMakeLinks()) {
    tree.Link("d/to-file", tree.Path("d/f3"));
    tree.Link("d/to-folder", tree.Path("d/sub"));
    tree.Link("d/dangling", tree.Path("d/nothing"));
    names.insert(names.end(), {"to-file", "to-folder", "dangling"});
  }
  std::unique_ptr<Folder> folder = OpenFolder(tree.Path("d"));
  ASSERT_TRUE(folder);
  std::vector<std::string_view> views(names.begin(), names.end());
  std::vector<FileInfo> infos(names.size());
  std::unique_ptr<bool[]> found(new bool[names.size()]);
  folder->StatMany(views.data(), views.size(), infos.data(), found.get());
  for (std::size_t k = 0; k < names.size(); ++k) {
    FileInfo plain;
    ASSERT_EQ(found[k], folder->Stat(names[k], plain)) << names[k];
    if (!found[k]) continue;
    EXPECT_EQ(infos[k].is_folder, plain.is_folder) << names[k];
    EXPECT_EQ(infos[k].is_regular, plain.is_regular) << names[k];
    EXPECT_EQ(infos[k].size, plain.size) << names[k];
    const LocalDateTime& a = infos[k].modified;
    const LocalDateTime& b = plain.modified;
    EXPECT_TRUE(a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
                a.minute == b.minute && a.second == b.second)
        << names[k];
  }
  EXPECT_FALSE(found[41]);  // "gone"
  EXPECT_EQ(infos[7].size, 7000);
}

class AheadTest : public ::testing::Test {
 protected:
  bool Plain(ContentMatcher& matcher, Folder& folder, const std::string& name) {
    return matcher.FileMatchesContent(folder, name, "/t/" + name, Unstatted(), Context());
  }
  static FileInfo Unstatted() {
    FileInfo info;
    info.is_regular = true;
    info.size = -1;
    return info;
  }
  ScanContext Context() { return {run_, nullptr, progress_}; }

  FixedClock clock_;
  RunControl run_{clock_};
  WalkProgress progress_;
};

// Every place of the needle around the first block's end, and none, in files of sizes
// around it: the answer and the size seen of a file read ahead are those of the same file
// opened by the test itself; files asked about out of the batch's order, or not in it,
// are read as well.
TEST_F(AheadTest, FilesReadAheadGiveTheAnswersAndSizesOfFilesReadPlainly) {
  FixtureTree tree;
  ContentSearch search;
  search.mode = smPlain;
  search.code_page_needle = "needle";
  std::vector<std::string> names;
  for (const std::size_t size : {0u, 10u, 4096u, 40954u, 40960u, 40963u, 90000u}) {
    for (const long at : {-1L, 0L, 40954L, 40957L, 40960L, static_cast<long>(size) - 6}) {
      std::string content = Filler(size);
      if (at >= 0 && static_cast<std::size_t>(at) + 6 <= size) content.replace(at, 6, "needle");
      names.push_back("s" + std::to_string(size) + "_at" + std::to_string(at));
      tree.File("d/" + names.back(), content);
    }
  }
  std::unique_ptr<Folder> folder = OpenFolder(tree.Path("d"));
  ASSERT_TRUE(folder);
  ContentMatcher ahead(search);
  ContentMatcher plain(search);
  for (std::size_t first = 0; first < names.size(); first += kMostScannedAhead) {
    const std::size_t count = std::min(kMostScannedAhead, names.size() - first);
    std::vector<std::string_view> told(names.begin() + static_cast<std::ptrdiff_t>(first),
                                       names.begin() + static_cast<std::ptrdiff_t>(first + count));
    ahead.WillScan(*folder, told.data(), told.size(), Context());
    for (std::size_t k = 0; k < count; ++k) {
      // Every third file is passed over, as a walk whose texts changed would.
      if (k % 3 == 1) continue;
      const std::string& name = names[first + k];
      const bool expected = Plain(plain, *folder, name);
      EXPECT_EQ(Plain(ahead, *folder, name), expected) << name;
      if (expected) {
        EXPECT_EQ(ahead.SizeSeen(), plain.SizeSeen()) << name;
      }
    }
    // Asked about again after the batch moved past it: read by itself.
    EXPECT_EQ(Plain(ahead, *folder, names[first + 1]), Plain(plain, *folder, names[first + 1]));
  }
}

// What was read ahead in one folder is never taken for a file of the same name in another
// once it was dropped, and a file that could not be opened fails as it does when opened
// by the test itself.
TEST_F(AheadTest, DroppedAnswersAndFailedOpens) {
  FixtureTree tree;
  tree.File("a/same", "has the needle");
  tree.File("a/other", "x");
  tree.File("b/same", "has none");
  ContentSearch search;
  search.mode = smPlain;
  search.code_page_needle = "needle";
  std::unique_ptr<Folder> a = OpenFolder(tree.Path("a"));
  std::unique_ptr<Folder> b = OpenFolder(tree.Path("b"));
  ASSERT_TRUE(a && b);
  ContentMatcher matcher(search);
  const std::string_view told[] = {"same", "other", "gone"};
  matcher.WillScan(*a, told, 3, Context());
  matcher.DropAhead();
  EXPECT_FALSE(Plain(matcher, *b, "same"));

  matcher.WillScan(*a, told, 3, Context());
  std::string ahead_error;
  std::string plain_error;
  try {
    Plain(matcher, *a, "gone");
  } catch (const FileOpenError& e) {
    ahead_error = e.what();
  }
  ContentMatcher plain(search);
  try {
    Plain(plain, *a, "gone");
  } catch (const FileOpenError& e) {
    plain_error = e.what();
  }
  EXPECT_NE(plain_error, "");
  EXPECT_EQ(ahead_error, plain_error);
}

}  // namespace
}  // namespace krevona

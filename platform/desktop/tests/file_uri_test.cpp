// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "platform/desktop/file_uri.h"

#include <gtest/gtest.h>

namespace krevona {
namespace {

// Pins down the byte-exact conversion of paths to URIs, the agreement of FileUrl with FileUri, and
// the parent folder rule. Encoding works byte by byte with upper-case hex digits, so the two bytes
// C3 A9 become %C3%A9. A literal % becomes %25.
TEST(FileUri, EncodesEveryByteButUnreservedAndSlash) {
  struct Case {
    std::string path, uri;
  } cases[] = {
      {"/tmp/a.txt", "file:///tmp/a.txt"},
      {"/tmp/a b/c~d-e_f.g", "file:///tmp/a%20b/c~d-e_f.g"},
      {"/x/\xC3\xA9t\xC3\xA9.txt", "file:///x/%C3%A9t%C3%A9.txt"},
      {"/x/\xFF\xFE.bin", "file:///x/%FF%FE.bin"},  // not UTF-8: the bytes themselves
      {"/x/100%#?&'\"\\", "file:///x/100%25%23%3F%26%27%22%5C"},
      {"/", "file:///"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileUri(c.path), c.uri) << c.path;
}

TEST(FileUri, QUrlKeepsTheBytes) {
  for (const char* path : {"/x/\xFF.bin", "/x/a b \xC3\xA9%.txt", "/x/#frag?q"}) {
    const QUrl url = FileUrl(path);
    ASSERT_TRUE(url.isValid()) << path;
    EXPECT_TRUE(url.isLocalFile()) << path;
    // '#' and '?' must stay part of the path, not start a fragment or query.
    EXPECT_EQ(url.toEncoded().toStdString(), FileUri(path)) << path;
  }
}

// A file in the root keeps "/", and a bare name gives ".", not an empty string.
TEST(FileUri, ParentFolder) {
  EXPECT_EQ(ParentFolder("/a/b/c.txt"), "/a/b");
  EXPECT_EQ(ParentFolder("/c.txt"), "/");
  EXPECT_EQ(ParentFolder("c.txt"), ".");
}

}  // namespace
}  // namespace krevona

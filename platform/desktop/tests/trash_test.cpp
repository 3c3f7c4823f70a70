// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The trash through GIO, in a probe with its own HOME and XDG_DATA_HOME (GIO reads them
// once per process).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "session_tools.h"

namespace krevona::testing {
namespace {

class TrashTest : public ::testing::Test {
 protected:
  ProcessResult Trash(const std::string& path, int uid = -1) {
    // RunProgram runs another user's program from a copy that user can reach.
    return RunProgram({KREVONA_PROBE, "trash", path}, {{"HOME", home_}, {"XDG_DATA_HOME", data_}},
                      20000, uid);
  }

  TempDir dir_;
  std::string home_ = dir_ / "home";
  std::string data_ = dir_ / "home/data";
};

TEST_F(TrashTest, FileLandsInTheHomeTrashWithItsInfo) {
  const std::string name = "report \xC3\xA9t\xC3\xA9 #2.txt";
  const std::string path = dir_ / "work/" + name;
  WriteFile(path, "content");
  const ProcessResult r = Trash(path);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "ok\n");
  EXPECT_FALSE(Exists(path));
  EXPECT_EQ(ReadFile(data_ + "/Trash/files/" + name), "content");
  const std::string info = ReadFile(data_ + "/Trash/info/" + name + ".trashinfo").value_or("");
  EXPECT_NE(info.find("[Trash Info]\n"), std::string::npos) << info;
  EXPECT_NE(info.find("\nPath=" + dir_.path() + "/work/report%20%C3%A9t%C3%A9%20%232.txt\n"),
            std::string::npos)
      << info;
  EXPECT_NE(info.find("\nDeletionDate="), std::string::npos) << info;
}

TEST_F(TrashTest, NothingAtThePathIsToldApartFromARefusal) {
  WriteFile(dir_ / "work/plain.txt", "x");
  const struct {
    std::string path, want;
  } cases[] = {
      {dir_ / "work/gone.txt", "gone\n"},
      {dir_ / "no folder/gone.txt", "gone\n"},
      {dir_ / "work/plain.txt/x", "gone\n"},  // a file where a folder was
  };
  for (const auto& c : cases) {
    const ProcessResult r = Trash(c.path);
    EXPECT_EQ(r.exit_code, 1) << c.path;
    EXPECT_EQ(r.out, c.want) << c.path;
  }
}

TEST_F(TrashTest, FolderTheUserCannotChangeKeepsTheFile) {
  const std::string path = dir_ / "locked/keep.txt";
  WriteFile(path, "keep");
  int uid = -1;
  if (::geteuid() == 0) {
    // Root may change any folder: the probe runs as nobody, with a home of its own.
    uid = 65534;
    MakeFolders(data_);
    ASSERT_EQ(::chown(home_.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(data_.c_str(), 65534, 65534), 0);
  } else {
    ::chmod((dir_ / "locked").c_str(), 0555);
  }
  const ProcessResult r = Trash(path, uid);
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_EQ(r.out.rfind("error: ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("Permission denied"), std::string::npos) << r.out;
  EXPECT_EQ(ReadFile(path), "keep");
}

}  // namespace
}  // namespace krevona::testing

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Opening and revealing through the real launchers: Qt's xcb platform on an X server
// calls the first xdg-open on PATH (a recorder here), and the reveal goes over a
// private session bus to a stub file manager.
#include <gtest/gtest.h>

#include "session_tools.h"

namespace krevona::testing {
namespace {

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "needs an X server (run under tests/x11/with-xvfb.sh)";
    WriteRecorder(bin_ / "xdg-open", record_);
  }

  // The probe with the recorder first on PATH, on the X server.
  ProcessResult Probe(const std::string& mode, const std::string& path, EnvChanges env = {},
                      std::vector<std::string> wrapper = {}) {
    env["PATH"] = bin_.path() + ":" + std::getenv("PATH");
    env["QT_QPA_PLATFORM"] = "xcb";
    wrapper.insert(wrapper.end(), {KREVONA_PROBE, mode, path});
    return RunProgram(wrapper, env);
  }

  std::vector<std::string> Opened() {
    EXPECT_TRUE(WaitForContent(record_)) << "xdg-open was not called";
    return Recorded(record_);
  }

  TempDir bin_;  // /tmp/krevona-desktop-XXXXXX: no blank in the launcher's folder
  TempDir files_;
  std::string record_ = files_ / "xdg-open.record";
};

TEST_F(LaunchTest, OpenHandsTheFileUrlToXdgOpen) {
  struct Case {
    std::string name, encoded;
  } cases[] = {
      {"plain.txt", "plain.txt"},
      {"with blank \xC3\xA9t\xC3\xA9 \xE6\x96\x87.txt",
       "with%20blank%20%C3%A9t%C3%A9%20%E6%96%87.txt"},
      {"not utf8 \xFF.txt", "not%20utf8%20%FF.txt"},
      {"#100% 'q'.txt", "%23100%25%20%27q%27.txt"},
  };
  for (const Case& c : cases) {
    const std::string path = files_ / c.name;
    WriteFile(path, "x");
    std::remove(record_.c_str());
    const ProcessResult r = Probe("open", path);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Opened(), std::vector<std::string>{"file://" + files_.path() + "/" + c.encoded})
        << c.name;
  }
}

class RevealTest : public LaunchTest {
 protected:
  void SetUp() override {
    LaunchTest::SetUp();
    if (IsSkipped()) return;
    if (!HaveSessionBus()) GTEST_SKIP() << "needs a private session bus (dbus-run-session)";
  }
};

TEST_F(RevealTest, FileManagerGetsShowItemsWithTheEncodedUri) {
  const std::string shown = files_ / "fm1.record";
  Child stub({KREVONA_FM1_STUB, shown});
  ASSERT_EQ(stub.ReadLine(), "ready");
  const std::string path = files_ / "sub dir/r\xC3\xA9sum\xC3\xA9 #1 \xFF.txt";
  WriteFile(path, "x");
  const ProcessResult r = Probe("reveal", path);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(WaitForContent(shown));
  EXPECT_EQ(ReadFile(shown).value_or(""), "file://" + files_.path() +
                                              "/sub%20dir/r%C3%A9sum%C3%A9%20%231%20%FF.txt\n"
                                              "startup=\n\n");
  EXPECT_FALSE(Exists(record_)) << "the folder was opened although the file manager answered";
}

TEST_F(RevealTest, WithoutAFileManagerTheFolderIsOpened) {
  const auto dbus_run_session = FindProgram("dbus-run-session");
  if (!dbus_run_session) GTEST_SKIP() << "needs dbus-run-session";
  const std::string path = files_ / "some folder/file.txt";
  WriteFile(path, "x");
  // A bus of its own, where nobody owns the FileManager1 name.
  const ProcessResult r = Probe("reveal", path, {}, {*dbus_run_session, "--"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Opened(), std::vector<std::string>{"file://" + files_.path() + "/some%20folder"});
}

TEST_F(RevealTest, WithoutASessionBusTheFolderIsOpened) {
  const std::string path = files_ / "file.txt";
  WriteFile(path, "x");
  const ProcessResult r =
      Probe("reveal", path, {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + files_ / "no-bus"}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Opened(), std::vector<std::string>{"file://" + files_.path()});
}

}  // namespace
}  // namespace krevona::testing

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Files on the clipboard: the exact bytes of each format, read back in-process on the
// offscreen platform and, on an X server, by xclip from another process while the probe
// owns the clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/desktop/clipboard_text.h"
#include "platform/desktop/files_mime_data.h"
#include "platform/desktop/shell_services.h"
#include "session_tools.h"

namespace krevona::testing {
namespace {

// Checks copied files against one set of expected bytes, whether they come from the clipboard in
// this process, from a drag's mime data or from xclip in another process. The fixture writes three
// files, Names() gives them relative to Base(), and Want() builds what each format must hold. Text
// copies are tested separately, without files, because there only the repair of invalid UTF-8
// matters. The X server tests start a probe process that has to stay alive while xclip reads.
struct Expected {
  std::string uri_list, copied, plain;
};

// The three names cover a plain file, a subfolder with a space and a two-byte character, and a
// byte that is not valid UTF-8. The files have to exist on disk because the copy refuses a list
// with a missing file.
class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(dir_ / "base/a.txt", "a");
    WriteFile(dir_ / "base/sub dir/b \xC3\xA9.txt", "b");
    WriteFile(dir_ / "base/\xFF.bin", "c");
  }
  std::string Base() const { return dir_ / "base"; }
  static std::vector<std::string> Names() {
    return {"a.txt", "sub dir/b \xC3\xA9.txt", "\xFF.bin"};
  }
  // Line ends differ by format: the URI list ends every entry with CRLF, the last one included,
  // while the other two put a bare LF between entries and nothing after the last. Base() goes into
  // the URIs unencoded, so the temporary folder's path may only hold characters that need no
  // percent-encoding.
  Expected Want() const {
    const std::string u = "file://" + Base();
    const std::string u1 = u + "/a.txt";
    const std::string u2 = u + "/sub%20dir/b%20%C3%A9.txt";
    const std::string u3 = u + "/%FF.bin";
    // The URIs keep the byte 0xFF (as %FF); the text shows it as U+FFFD.
    return {
        u1 + "\r\n" + u2 + "\r\n" + u3 + "\r\n", "copy\n" + u1 + "\n" + u2 + "\n" + u3,
        Base() + "/a.txt\n" + Base() + "/sub dir/b \xC3\xA9.txt\n" + Base() + "/\xEF\xBF\xBD.bin"};
  }

  TempDir dir_;
};

// A format that is not offered reads as empty bytes, so it shows up as a mismatch with the
// expected text.
std::string Data(const QMimeData* mime, const char* format) {
  return mime->data(QLatin1String(format)).toStdString();
}

TEST_F(ClipboardTest, FourFormatsInProcess) {
  const Status status = CopyFilesToClipboard(Base(), Names());
  ASSERT_TRUE(status.ok()) << status.message();
  // The clipboard owns this object; it must not be deleted or used after the clipboard changes.
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  const Expected want = Want();
  EXPECT_EQ(Data(mime, "text/uri-list"), want.uri_list);
  EXPECT_EQ(Data(mime, "x-special/gnome-copied-files"), want.copied);
  EXPECT_EQ(Data(mime, "x-special/mate-copied-files"), want.copied);
  EXPECT_EQ(Data(mime, "text/plain"), want.plain);
  EXPECT_EQ(Data(mime, "text/plain;charset=utf-8"), want.plain);
}

// A drag out of the window carries the very formats the clipboard gets.
TEST_F(ClipboardTest, DragDataHasTheClipboardsFormats) {
  QMimeData mime;
  const Status status = FilesMimeData(Base(), Names(), mime);
  ASSERT_TRUE(status.ok()) << status.message();
  const Expected want = Want();
  EXPECT_EQ(Data(&mime, "text/uri-list"), want.uri_list);
  EXPECT_EQ(Data(&mime, "x-special/gnome-copied-files"), want.copied);
  EXPECT_EQ(Data(&mime, "x-special/mate-copied-files"), want.copied);
  EXPECT_EQ(Data(&mime, "text/plain"), want.plain);
  QMimeData missing;
  // The first name exists and the second does not: one missing file fails the whole list.
  EXPECT_EQ(FilesMimeData(Base(), {"a.txt", "gone.txt"}, missing).message(),
            "No such file or directory");
}

TEST_F(ClipboardTest, MissingFileIsTheSystemsReasonAndLeavesTheClipboard) {
  // The text is set once, before the loop, so a case that wrongly replaced it would make the later
  // cases fail too.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  struct Case {
    std::string folder;
    std::vector<std::string> names;
    std::string why;
  } cases[] = {
      {Base(), {"a.txt", "gone.txt"}, "No such file or directory"},
      {dir_ / "no base", {"a.txt"}, "No such file or directory"},
      {Base(), {"a.txt/x"}, "Not a directory"},
      {Base(), {""}, "Invalid argument"},
  };
  // "a.txt/x" treats a regular file as a folder, hence "Not a directory", and an empty name is
  // refused even though the folder exists.
  for (const Case& c : cases) {
    const Status status = CopyFilesToClipboard(c.folder, c.names);
    EXPECT_FALSE(status.ok()) << c.folder;
    EXPECT_EQ(status.message(), c.why) << c.folder;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  }
}

// An ok status does not prove that the clipboard changed: empty input succeeds too.
TEST_F(ClipboardTest, EmptyFolderOrListDoesNothing) {
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  EXPECT_TRUE(CopyFilesToClipboard("", Names()).ok());
  EXPECT_TRUE(CopyFilesToClipboard(Base(), {}).ok());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(ClipboardTest, AnotherProgramReadsEveryFormatFromTheXServer) {
  if (!HaveDisplay()) GTEST_SKIP() << "needs an X server (run under tests/x11/with-xvfb.sh)";
  const auto xclip = FindProgram("xclip");
  if (!xclip) GTEST_SKIP() << "needs xclip";
  std::vector<std::string> argv = {KREVONA_PROBE, "copy", Base()};
  for (const std::string& n : Names()) argv.push_back(n);
  // An X selection is served by the process that owns it, so the probe must outlive every read
  // below. Its platform is set to xcb because this test process runs offscreen. Waiting for "ok"
  // keeps xclip from asking before the probe has reported its copy.
  Child holder(argv, {{"QT_QPA_PLATFORM", "xcb"}});
  ASSERT_EQ(holder.ReadLine(), "ok");

  // EXPECT is needed here: ASSERT returns without a value, which a lambda returning a string
  // cannot do.
  auto read = [&](const std::string& target) {
    const ProcessResult r = RunProgram({*xclip, "-o", "-selection", "clipboard", "-t", target});
    EXPECT_EQ(r.exit_code, 0) << target << ": " << r.err;
    return r.out;
  };
  const std::string targets = read("TARGETS");
  // The newline in the search makes the match run to the end of the line, so
  // "text/plain;charset=utf-8" cannot pass for "text/plain".
  for (const char* t :
       {"text/uri-list", "x-special/gnome-copied-files", "x-special/mate-copied-files",
        "text/plain", "UTF8_STRING", "text/plain;charset=utf-8"})
    EXPECT_NE(targets.find(std::string(t) + "\n"), std::string::npos) << t << " in\n" << targets;
  const Expected want = Want();
  EXPECT_EQ(read("text/uri-list"), want.uri_list);
  EXPECT_EQ(read("x-special/gnome-copied-files"), want.copied);
  EXPECT_EQ(read("x-special/mate-copied-files"), want.copied);
  for (const char* t : {"text/plain", "UTF8_STRING", "text/plain;charset=utf-8"})
    EXPECT_EQ(read(t), want.plain) << t;
  EXPECT_EQ(holder.CloseAndWait(), 0);
}

}  // namespace
}  // namespace krevona::testing

namespace krevona::testing {
namespace {

TEST(ClipboardText, ReplacesTheClipboardWithValidUtf8) {
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  const struct {
    std::string given, want;
  } cases[] = {
      {"a.txt\r\nb.doc\r\nc", "a.txt\r\nb.doc\r\nc"},
      {"", ""},  // no results: the clipboard is still replaced
      {"\xC3\xA9t\xC3\xA9\r\nbad\xFFname.txt", "\xC3\xA9t\xC3\xA9\r\nbad\xEF\xBF\xBDname.txt"},
      // A cut sequence and a lone continuation byte: one U+FFFD for each byte.
      {"x\xC3", "x\xEF\xBF\xBD"},
      {"\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  // Each case starts from the text the previous one left. The empty case therefore fails if an
  // empty string is ignored, because the three-line list would still be there.
  for (const auto& c : cases) {
    CopyTextToClipboard(c.given);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    for (const char* format : {"text/plain", "text/plain;charset=utf-8"})
      EXPECT_EQ(mime->data(QLatin1String(format)).toStdString(), c.want)
          << format << " " << c.given;
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.want);
  }
}

TEST(ClipboardText, AnotherProgramReadsTheTextFromTheXServer) {
  if (!HaveDisplay()) GTEST_SKIP() << "needs an X server (run under tests/x11/with-xvfb.sh)";
  const auto xclip = FindProgram("xclip");
  if (!xclip) GTEST_SKIP() << "needs xclip";
  // A hex escape takes in every hex digit that follows it. "\xFFname" works because n is not one;
  // a name starting with a to f would need the literal split.
  const std::string text = "a.txt\r\nb.doc\r\nc \xC3\xA9 bad\xFFname.txt";
  const std::string want = "a.txt\r\nb.doc\r\nc \xC3\xA9 bad\xEF\xBF\xBDname.txt";
  Child holder({KREVONA_PROBE, "text", text}, {{"QT_QPA_PLATFORM", "xcb"}});
  ASSERT_EQ(holder.ReadLine(), "ok");
  for (const char* target : {"UTF8_STRING", "text/plain", "text/plain;charset=utf-8"}) {
    const ProcessResult r = RunProgram({*xclip, "-o", "-selection", "clipboard", "-t", target});
    EXPECT_EQ(r.exit_code, 0) << target << ": " << r.err;
    EXPECT_EQ(r.out, want) << target;
  }
  EXPECT_EQ(holder.CloseAndWait(), 0);
}

}  // namespace
}  // namespace krevona::testing

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Text and files on the clipboard, read back as another program would read them.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32_desktop/shell_services.h"
#include "platform/win32_desktop/tests/drop_reading.h"
#include "tests/fixture_tree.h"

namespace krevona::win32 {
namespace {

using testing::FixtureTree;

// A window of this process to own the clipboard, as the main window does.
class ClipboardOwner {
 public:
  // HWND_MESSAGE makes this a message-only window: it never shows and gets no broadcasts, yet its
  // handle can own the clipboard. STATIC is a system class, so nothing has to be registered first.
  ClipboardOwner()
      : window_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                nullptr)) {}
  // DestroyWindow works only on the thread that created the window, so the object must end on the
  // thread it began on.
  ~ClipboardOwner() { DestroyWindow(window_); }
  HWND get() const { return window_; }

 private:
  HWND window_;
};

// The clipboard's text, or nothing when it holds none.
std::optional<std::wstring> ClipboardText() {
  // Opening fails while another window holds the clipboard open; the caller then sees the same
  // result as for a clipboard without text.
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<std::wstring> text;
  // The handle stays the clipboard's: it is locked and read but not freed, and the text is copied
  // out before CloseClipboard.
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Copies up to the first NUL. Empty text gives an engaged optional holding L"", which
      // differs from the nullopt of a clipboard without text.
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

struct DroppedFiles {
  std::vector<std::string> paths;
  // Empty when the format is absent or its block cannot be locked.
  std::optional<DWORD> effect;  // the preferred drop effect
};

std::optional<DroppedFiles> ClipboardFiles() {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<DroppedFiles> files;
  if (auto* drop = static_cast<HDROP>(GetClipboardData(CF_HDROP))) {
    // Engaged as soon as a CF_HDROP is found, so a list without a drop effect still counts as
    // files.
    files.emplace();
    files->paths = DropPaths(drop);
    // Registering a name again returns the same format number throughout the session, so this
    // matches what the writing side registered.
    const UINT effect_format = RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT);
    if (HANDLE data = GetClipboardData(effect_format)) files->effect = GlobalDword(data);
  }
  CloseClipboard();
  return files;
}

TEST(CopyTextToClipboard, ReadsBackAsUnicodeText) {
  const ClipboardOwner owner;
  const struct {
    std::string text;
    std::wstring expected;
  } cases[] = {
      {"a.txt\r\nb.doc\r\nc", L"a.txt\r\nb.doc\r\nc"},
      {"only.txt", L"only.txt"},
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC \xF0\x9F\x98\x80",
       L"Gr\u00FC\u00DFe \u20AC \U0001F600"},
      // Empty text still replaces what was there.
      {"", L""},
  };
  // The cases share one clipboard, so the last one, empty text, has the text of the case before it
  // to replace.
  for (const auto& c : cases) {
    ASSERT_TRUE(CopyTextToClipboard(owner.get(), c.text).ok()) << c.text;
    EXPECT_EQ(ClipboardText(), c.expected) << c.text;
  }
}

TEST(CopyFilesToClipboard, FilesAsAFileListToCopy) {
  const FixtureTree tree;
  tree.File("a.txt", "a");
  tree.File("sub/b.txt", "b");
  // The literal is split because a hex escape takes in every hex digit after it, and the b and e
  // of "ber" would count.
  tree.File(
      "\xC3\xBC"
      "ber.txt",
      "u");
  const ClipboardOwner owner;
  ASSERT_TRUE(CopyFilesToClipboard(owner.get(), tree.root(),
                                   {"a.txt", "sub\\b.txt",
                                    "\xC3\xBC"
                                    "ber.txt",
                                    "a.txt"})
                  .ok());
  const std::optional<DroppedFiles> files = ClipboardFiles();
  ASSERT_TRUE(files);
  // In the order given, a name given twice twice.
  EXPECT_EQ(files->paths, (std::vector<std::string>{tree.Path("a.txt"), tree.Path("sub/b.txt"),
                                                    tree.Path("\xC3\xBC"
                                                              "ber.txt"),
                                                    tree.Path("a.txt")}));
  EXPECT_EQ(files->effect, DWORD{DROPEFFECT_COPY});
}

TEST(CopyFilesToClipboard, AMissingFileLeavesTheClipboardAlone) {
  const FixtureTree tree;
  tree.File("a.txt");
  const ClipboardOwner owner;
  ASSERT_TRUE(CopyTextToClipboard(owner.get(), "before").ok());
  // The existing file comes first, so a copy that emptied the clipboard before checking every name
  // would lose "before".
  const Status copied = CopyFilesToClipboard(owner.get(), tree.root(), {"a.txt", "gone.txt"});
  ASSERT_FALSE(copied.ok());
  EXPECT_EQ(copied.path(), tree.Path("gone.txt"));
  EXPECT_NE(copied.message().find(tree.Path("gone.txt")), std::string::npos) << copied.message();
  EXPECT_NE(copied.message().find(testing::SystemReason(testing::Failure::kNoSuchFile)),
            std::string::npos)
      << copied.message();
  EXPECT_EQ(ClipboardText(), L"before");
  EXPECT_FALSE(ClipboardFiles());
}

TEST(CopyFilesToClipboard, NothingToCopyDoesNothing) {
  const FixtureTree tree;
  tree.File("a.txt");
  const ClipboardOwner owner;
  ASSERT_TRUE(CopyTextToClipboard(owner.get(), "before").ok());
  // Each call leaves just one argument empty, so the two conditions are tested apart; both count
  // as success.
  EXPECT_TRUE(CopyFilesToClipboard(owner.get(), "", {"a.txt"}).ok());
  EXPECT_TRUE(CopyFilesToClipboard(owner.get(), tree.root(), {}).ok());
  EXPECT_EQ(ClipboardText(), L"before");
}

}  // namespace
}  // namespace krevona::win32

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The data a drag of files offers, read as a drop target reads it. The drag itself
// (DoDragDrop) follows the real mouse button, which a test cannot hold down: it is left
// to trying the window by hand.
#include <windows.h>

#include <ole2.h>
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

FORMATETC Format(UINT format) {
  return {static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

UINT EffectFormat() { return RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT); }

// The paths of the data's CF_HDROP; nothing when it has none.
std::optional<std::vector<std::string>> DroppedPaths(IDataObject& data) {
  FORMATETC format = Format(CF_HDROP);
  STGMEDIUM medium{};
  if (data.GetData(&format, &medium) != S_OK) return std::nullopt;
  std::vector<std::string> paths = DropPaths(static_cast<HDROP>(medium.hGlobal));
  ReleaseStgMedium(&medium);
  return paths;
}

// The DWORD the data holds in `format`; nothing when it has none.
std::optional<DWORD> Effect(IDataObject& data, UINT format_id) {
  FORMATETC format = Format(format_id);
  STGMEDIUM medium{};
  if (data.GetData(&format, &medium) != S_OK) return std::nullopt;
  const std::optional<DWORD> effect = GlobalDword(medium.hGlobal);
  ReleaseStgMedium(&medium);
  return effect;
}

TEST(FilesDataObject, OffersTheFilesToCopy) {
  const FixtureTree tree;
  tree.File("a.txt", "a");
  tree.File("sub/b.txt", "b");
  tree.File(
      "\xC3\xBC"
      "ber.txt",
      "u");
  Result<DataObject> data = FilesDataObject(tree.root(), {"sub\\b.txt",
                                                          "\xC3\xBC"
                                                          "ber.txt",
                                                          "a.txt"});
  ASSERT_TRUE(data.ok()) << data.message();
  IDataObject& object = **data;
  // In the order given, from folders of their own.
  EXPECT_EQ(DroppedPaths(object), (std::vector<std::string>{tree.Path("sub/b.txt"),
                                                            tree.Path("\xC3\xBC"
                                                                      "ber.txt"),
                                                            tree.Path("a.txt")}));
  EXPECT_EQ(Effect(object, EffectFormat()), DWORD{DROPEFFECT_COPY});
  // Each read is a copy of its own: the data is there for the next reader too.
  EXPECT_EQ(DroppedPaths(object)->size(), 3U);

  // What a drop target asks before it reads, and what it may leave behind.
  FORMATETC drop = Format(CF_HDROP);
  EXPECT_EQ(object.QueryGetData(&drop), S_OK);
  FORMATETC text = Format(CF_UNICODETEXT);
  EXPECT_EQ(object.QueryGetData(&text), DV_E_FORMATETC);
  FORMATETC on_disk = drop;
  on_disk.tymed = TYMED_ISTREAM;
  EXPECT_EQ(object.QueryGetData(&on_disk), DV_E_FORMATETC);

  std::vector<CLIPFORMAT> listed;
  IEnumFORMATETC* formats = nullptr;
  ASSERT_EQ(object.EnumFormatEtc(DATADIR_GET, &formats), S_OK);
  FORMATETC next{};
  while (formats->Next(1, &next, nullptr) == S_OK) listed.push_back(next.cfFormat);
  formats->Release();
  EXPECT_EQ(listed, (std::vector<CLIPFORMAT>{CF_HDROP, static_cast<CLIPFORMAT>(EffectFormat())}));

  // Explorer notes the effect it performed in the data; it reads back.
  const UINT performed = RegisterClipboardFormatW(CFSTR_PERFORMEDDROPEFFECT);
  FORMATETC performed_format = Format(performed);
  STGMEDIUM medium{};
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD));
  ASSERT_TRUE(medium.hGlobal);
  *static_cast<DWORD*>(GlobalLock(medium.hGlobal)) = DROPEFFECT_COPY;
  GlobalUnlock(medium.hGlobal);
  ASSERT_EQ(object.SetData(&performed_format, &medium, TRUE), S_OK);
  EXPECT_EQ(Effect(object, performed), DWORD{DROPEFFECT_COPY});
}

TEST(FilesDataObject, AMissingFileFailsAsTheClipboardCopyDoes) {
  const FixtureTree tree;
  tree.File("a.txt");
  const Result<DataObject> data = FilesDataObject(tree.root(), {"a.txt", "gone.txt"});
  ASSERT_FALSE(data.ok());
  EXPECT_EQ(data.status().path(), tree.Path("gone.txt"));
  EXPECT_EQ(data.message(),
            CopyFilesToClipboard(nullptr, tree.root(), {"a.txt", "gone.txt"}).message());
  // Nothing to drag starts no drag.
  EXPECT_TRUE(DragFilesOut("", {"a.txt"}).ok());
  EXPECT_TRUE(DragFilesOut(tree.root(), {}).ok());
}

}  // namespace
}  // namespace krevona::win32

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Pictures of the real window for the README: starts krevona-file-finder.exe on a small
// generated folder, runs a content search, and saves what the screen shows of the window
// at 96 dots per inch and, after the change a move to a monitor of 192 would bring, at
// 192. Usage: krevona_window_shots OUT_DIR (writes window-96dpi.bmp, window-192dpi.bmp).
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/wide_text.h"
#include "tests/fixture_tree.h"
#include "winapp/control_ids.h"
#include "winapp/tests/window_driver.h"

namespace {

using krevona::testing::FixtureTree;
using krevona::win32::WideFromUtf8;
using krevona::winapp::testing::WindowDriver;

// Names a reader recognises, in a few folders, some holding the text searched for.
void MakeTree(const FixtureTree& tree) {
  const char* const files[][2] = {
      {"notes/meeting notes.txt", "agenda: release plan"},
      {"notes/todo.txt", "release checklist"},
      {"notes/ideas.md", "a faster walk"},
      {"reports/2026/annual report.docx", "release figures"},
      {"reports/2026/budget.xlsx", "numbers"},
      {"reports/summary.txt", "the release went well"},
      {"src/main.cpp", "int main() { return release(); }"},
      {"src/finder.h", "// release notes"},
      {"photos/holiday.jpg", "jpeg"},
      {"\xC3\xBC"
       "bersicht.txt",
       "release \xC3\xBC"
       "bersicht"},
  };
  for (const auto& file : files) tree.File(file[0], file[1]);
  tree.FileOfSize("reports/2026/archive.zip", 1234567);
}

bool Shot(const WindowDriver& window, const std::string& path) {
  if (window.SaveScreenshot(path)) return true;
  std::fprintf(stderr, "window_shots: could not save %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: krevona_window_shots OUT_DIR\n");
    return 2;
  }
  const std::string out = argv[1];
  const FixtureTree tree;
  MakeTree(tree);
  WindowDriver window(L"\"" + WideFromUtf8(tree.root()) + L"\"");
  if (!window.started()) {
    std::fprintf(stderr, "window_shots: the window did not start\n");
    return 1;
  }
  window.SetText(krevona::winapp::kContentEdit, L"release");
  window.Click(krevona::winapp::kFindButton);
  const bool completed = window.WaitFor(
      [&window] { return window.StatusText(0).rfind(L"Searching completed in ", 0) == 0; });
  if (!completed) {
    std::fprintf(stderr, "window_shots: the search did not end\n");
    return 1;
  }
  bool saved = Shot(window, out + "/window-96dpi.bmp");
  RECT outer{};
  GetWindowRect(window.window(), &outer);
  window.ChangeDpi(192, {0, 0, (outer.right - outer.left) * 2, (outer.bottom - outer.top) * 2});
  saved = Shot(window, out + "/window-192dpi.bmp") && saved;
  return saved ? 0 : 1;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The form's grid and its actions without a toolkit: the blank row, the header sort
// that keeps the current file, which rows each row action takes and what it hands to
// the desktop, copying the names, the small toolbar handlers, the Options window's
// "Add" and the error box.
#include "form/finder_form.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "form/error_text.h"
#include "form/options_form.h"
#include "tests/fixture_tree.h"
#include "tests/form_fakes.h"

namespace krevona::form {
namespace {

using testing::FormRig;
using testing::MemoryFileSystem;

// A form that found the files a.txt, sub/b c.txt and c.txt, in this order.
void Search(FormRig& rig) {
  rig.fs.FileOfSize("a.txt", 10);
  rig.fs.FileOfSize("sub/b c.txt", 20);
  rig.fs.FileOfSize("c.txt", 30);
  rig.view.Edit(Field::kPath, MemoryFileSystem::kRoot);
  rig.form->Find();
  rig.view.TakeCalls();
}

TEST(FormGrid, BlankRowBeforeAnyResult) {
  FormRig rig;
  const GridRows& rows = rig.form->rows();
  EXPECT_TRUE(rows.IsBlank());
  EXPECT_EQ(rows.RowCount(), 1);
  EXPECT_FALSE(rows.ShowsFile(0));
  for (int c = 0; c < kColumnCount; ++c) EXPECT_EQ(rows.CellText(0, c), "");
  const char* headers[] = {"Name", "Path", "Size", "Modif.date"};
  for (int c = 0; c < kColumnCount; ++c) EXPECT_EQ(GridRows::HeaderText(c), headers[c]);

  // Nothing acts on the empty row: no sort, no desktop call, no box.
  rig.view.selection = {0, 0};
  rig.view.current = 0;
  rig.form->HeaderClick(kName);
  rig.form->OpenFile();
  rig.form->OpenFolder();
  rig.form->DeleteSelected();
  rig.form->CopySelected();
  for (int hit : {0, kBelowLastRow, kHeaderRow}) rig.form->DoubleClick(hit);
  EXPECT_EQ(rig.view.TakeCalls(), std::vector<std::string>{});
  EXPECT_EQ(rig.desktop.calls, std::vector<std::string>{"copy files :"});
  EXPECT_TRUE(rows.IsBlank());
}

TEST(FormGrid, RowsTableStartsFromWhatTheTableHolds) {
  // A grid over rows already in the table shows them at once; removing every row
  // leaves the header alone, and the next file is added below it, not into an empty row.
  testing::FakeView view;
  ResultTable table;
  table.Append({"x", "mem", 1, {}});
  table.Append({"y", "mem", 2, {}});
  GridRows rows(table, view);
  EXPECT_FALSE(rows.IsBlank());
  EXPECT_EQ(rows.RowCount(), 2);
  view.grid_rows = 2;
  EXPECT_FALSE(rows.RemoveRow(2));
  EXPECT_FALSE(rows.RemoveRow(-1));
  EXPECT_TRUE(rows.RemoveRow(1));
  EXPECT_TRUE(rows.RemoveRow(0));
  EXPECT_EQ(rows.RowCount(), 0);
  EXPECT_FALSE(rows.IsBlank());
  table.Append({"z", "mem", 3, {}});
  rows.ShowNewRows();
  EXPECT_EQ(view.TakeCalls(), (std::vector<std::string>{"removed 1", "removed 0", "appended 0+1"}));
  EXPECT_EQ(rows.CellText(0, kName), "z");
}

TEST(FormGrid, HeaderClickKeepsTheCurrentFileCurrent) {
  struct Case {
    int column;
    int current;  // before the click
    std::vector<std::string> names;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      // Size texts sort as text: "10 B" < "20 B" < "30 B"; nothing moves.
      {kSize, 0, {"a.txt", "b c.txt", "c.txt"}, {}},
      // By folder: "mem" < "mem/sub": b c.txt goes last, the current file with it.
      {kPath, 1, {"a.txt", "c.txt", "b c.txt"}, {"reordered", "current 2"}},
      // The current row stays where it was: the selection keeps its row numbers.
      {kPath, 0, {"a.txt", "c.txt", "b c.txt"}, {"reordered"}},
      // Without a current cell nothing follows.
      {kName, kNoRow, {"a.txt", "b c.txt", "c.txt"}, {"reordered"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    FormRig rig;
    Search(rig);
    if (c.column == kName) rig.form->HeaderClick(kPath);  // out of name order first
    rig.view.TakeCalls();
    rig.view.current = c.current;
    rig.view.selection = {0, 2};
    rig.form->HeaderClick(c.column);
    EXPECT_EQ(rig.view.Column(kName), c.names);
    EXPECT_EQ(rig.view.TakeCalls(), c.calls);
    for (int r = 0; r < 3; ++r) {
      const ResultRow row = rig.form->table().Row(r);
      EXPECT_EQ(row.size, row.name == "a.txt" ? 10 : row.name == "b c.txt" ? 20 : 30);
    }
  }
}

TEST(FormActions, WhichRowsEachActionTakes) {
  const std::string a = MemoryFileSystem::Path("a.txt");
  const std::string b = MemoryFileSystem::Path("sub/b c.txt");
  const std::string c = MemoryFileSystem::Path("c.txt");
  const std::string sub_b = std::string("sub") + testing::kSep + "b c.txt";
  struct Case {
    RowRange selection;
    std::vector<std::string> desktop;  // open, reveal, copy, drag, trash
  };
  const Case cases[] = {
      {{kNoRow, kNoRow}, {"copy files mem:"}},
      // The top row of the range for the single-row actions, every row for copy and drag.
      {{1, 2},
       {"open " + b, "reveal " + b, "copy files mem: " + sub_b + "|c.txt",
        "drag files mem: " + sub_b + "|c.txt", "trash " + b}},
      {{0, 0},
       {"open " + a, "reveal " + a, "copy files mem: a.txt", "drag files mem: a.txt",
        "trash " + a}},
      {{2, 2},
       {"open " + c, "reveal " + c, "copy files mem: c.txt", "drag files mem: c.txt",
        "trash " + c}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.selection.top);
    FormRig rig;
    Search(rig);
    rig.view.selection = k.selection;
    rig.form->OpenFile();
    rig.form->OpenFolder();
    rig.form->CopySelected();
    rig.form->DragSelected();
    rig.form->DeleteSelected();
    EXPECT_EQ(rig.desktop.calls, k.desktop);
    EXPECT_EQ(rig.form->rows().RowCount(), k.selection.top == kNoRow ? 3 : 2);
    EXPECT_EQ(rig.view.grid_rows, rig.form->rows().RowCount());
  }
}

TEST(FormActions, DoubleClickOpensTheRowUnderThePointer) {
  const std::pair<int, const char*> cases[] = {
      {0, "a.txt"}, {2, "c.txt"}, {kBelowLastRow, "c.txt"}, {kHeaderRow, nullptr}, {3, nullptr}};
  for (const auto& [hit, name] : cases) {
    SCOPED_TRACE(hit);
    FormRig rig;
    Search(rig);
    rig.form->DoubleClick(hit);
    EXPECT_EQ(rig.desktop.calls,
              name ? std::vector<std::string>{"open " + MemoryFileSystem::Path(name)}
                   : std::vector<std::string>{});
  }
}

TEST(FormActions, CopySelectedNamesFilesFromThePathField) {
  struct Case {
    std::string path_field;
    std::string call;
  };
  const std::string sep = testing::kSep;
  const Case cases[] = {
      {"mem", "copy files mem: a.txt|sub" + sep + "b c.txt"},
      {"mem" + sep, "copy files mem: a.txt|sub" + sep + "b c.txt"},  // one delimiter goes
      // The cut goes by position only: the folder is not looked at.
      {"mex", "copy files mex: a.txt|sub" + sep + "b c.txt"},
      {"", "copy files : em" + sep + "a.txt|em" + sep + "sub" + sep + "b c.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path_field);
    FormRig rig;
    Search(rig);
    rig.view.Edit(Field::kPath, c.path_field);
    rig.view.selection = {0, 1};
    rig.form->CopySelected();
    EXPECT_EQ(rig.desktop.calls, std::vector<std::string>{c.call});
  }
  // A failure is the system's reason in the error box.
  FormRig rig;
  Search(rig);
  rig.view.selection = {0, 0};
  rig.desktop.copy_files_result = Status::Failure("No such file or directory");
  rig.form->CopySelected();
  ASSERT_EQ(rig.view.calls.size(), 1u);
  EXPECT_TRUE(rig.view.calls[0].starts_with("error box: No such file or directory.\n\n"));
}

TEST(FormActions, TrashThatRefusesWarnsAndKeepsTheRowAFileAlreadyGoneLosesIt) {
  FormRig rig;
  Search(rig);
  const std::string a = MemoryFileSystem::Path("a.txt");
  rig.desktop.trash_refuses[a] = "Permission denied";
  rig.view.selection = {0, 0};
  rig.form->DeleteSelected();
  EXPECT_EQ(rig.view.TakeCalls(), std::vector<std::string>{"warning: Permission denied"});
  EXPECT_EQ(rig.form->rows().RowCount(), 3);

  rig.desktop.trash_gone.push_back(MemoryFileSystem::Path("c.txt"));
  rig.view.selection = {2, 2};
  rig.form->DeleteSelected();
  EXPECT_EQ(rig.view.TakeCalls(), std::vector<std::string>{"removed 2"});
  EXPECT_EQ(rig.view.Column(kName), (std::vector<std::string>{"a.txt", "b c.txt"}));
  EXPECT_EQ(rig.view.status[1], "3 file/s found");
}

TEST(FormActions, CopyResultsPutsTheNamesInGridOrder) {
  FormRig rig;
  rig.form->CopyResults();  // the blank grid: empty text all the same
  Search(rig);
  rig.form->HeaderClick(kPath);
  rig.form->CopyResults();
  EXPECT_EQ(rig.desktop.calls,
            (std::vector<std::string>{"text ", "text a.txt\r\nc.txt\r\nb c.txt"}));
}

TEST(FormActions, SelectDirReplacesThePathOnlyWhenAccepted) {
  FormRig rig;
  rig.view.Edit(Field::kPath, "/start");
  rig.form->SelectDir();
  EXPECT_EQ(rig.view.fields[Field::kPath], "/start");
  rig.view.folder_answer = "/chosen/dir";
  rig.form->SelectDir();
  EXPECT_EQ(rig.view.fields[Field::kPath], "/chosen/dir");
  EXPECT_EQ(rig.view.TakeCalls(), (std::vector<std::string>{"ask folder", "ask folder"}));
  EXPECT_FALSE(rig.form->Running());
  rig.form->About();
  rig.form->Options();
  EXPECT_EQ(rig.view.TakeCalls(), (std::vector<std::string>{"about", "options"}));
}

TEST(FormActions, FirstArgumentGoesToThePathField) {
  struct Case {
    std::vector<std::string> args;
    std::string path;
  };
  const Case cases[] = {
      {{}, "before"},
      {{"", "second"}, "before"},
      {{"/some/folder with spaces"}, "/some/folder with spaces"},
      {{"/data/", "ignored", "too"}, "/data/"},
      {{"/tmp/caf\xe9"}, "/tmp/caf\xe9"},
  };
  for (const Case& c : cases) {
    FormRig rig;
    rig.view.fields[Field::kPath] = "before";
    rig.form->Start(c.args);
    EXPECT_EQ(rig.view.fields[Field::kPath], c.path);
    EXPECT_EQ(rig.form->PathBytes(), c.path);
  }
}

TEST(FormActions, ArgumentBytesCountWhileTheFieldShowsThemUnchanged) {
  FormRig rig;
  // Edits that hold text, not bytes: a byte that is not UTF-8 shows as U+FFFD.
  rig.view.shows = [](std::string_view bytes) {
    std::string text;
    for (char c : bytes) text += c == '\xe9' ? std::string("\xef\xbf\xbd") : std::string(1, c);
    return text;
  };
  rig.form->Start({"/tmp/caf\xe9"});
  EXPECT_EQ(rig.view.fields[Field::kPath], "/tmp/caf\xef\xbf\xbd");
  EXPECT_EQ(rig.form->PathBytes(), "/tmp/caf\xe9");  // the folder as given
  rig.view.Edit(Field::kPath, "/tmp/other");
  EXPECT_EQ(rig.form->PathBytes(), "/tmp/other");
  rig.view.Edit(Field::kPath, "/tmp/caf\xef\xbf\xbd");  // back to what it showed
  EXPECT_EQ(rig.form->PathBytes(), "/tmp/caf\xe9");
}

TEST(FormOptions, AddRegistersTheFolderEntryOrGivesTheFixedError) {
  testing::FakeDesktop desktop;
  EXPECT_TRUE(AddFolderVerb(desktop).ok());
  desktop.verb_result = Status::Failure("Cannot write ~/.config/Thunar/uca.xml: Is a directory");
  std::string detail;
  const Status failed = AddFolderVerb(desktop, &detail);
  EXPECT_EQ(failed.message(), "Failed to set data for value \"\"");
  EXPECT_EQ(detail, "Cannot write ~/.config/Thunar/uca.xml: Is a directory");
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"verb", "verb"}));
}

TEST(FormErrorBox, TextAndAbort) {
  const std::pair<const char*, const char*> cases[] = {
      {"Disk full", "Disk full."},
      {"Stream write error.", "Stream write error."},
      {"", "."},
  };
  for (const auto& [message, first] : cases) {
    EXPECT_EQ(ErrorBoxText(message), std::string(first) +
                                         "\n\nPress OK to ignore and risk data corruption.\n"
                                         "Press Abort to kill the program.");
  }
  testing::FakeView view;
  RunGuarded(view, [] { throw std::runtime_error("boom"); });
  RunGuarded(view, [] { throw 42; });
  RunGuarded(view, [] {});
  view.error_choice = ErrorChoice::kAbort;
  RunGuarded(view, [] { ThrowIfFailed(Status::Failure("bad")); });
  const std::string hints =
      "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";
  EXPECT_EQ(view.TakeCalls(), (std::vector<std::string>{"error box: boom." + hints,
                                                        "error box: Unknown error." + hints,
                                                        "error box: bad." + hints, "end"}));
}

}  // namespace
}  // namespace krevona::form

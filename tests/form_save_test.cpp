// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// "Save results" through the form: the dialog's file types, the chosen type's extension
// for a name typed without one, the format each name is written in (the files are read
// back), a cancelled dialog, a file that cannot be created, and the blank grid.
#include "form/save_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "form/finder_form.h"
#include "tests/fixture_paths.h"
#include "tests/fixture_tree.h"
#include "tests/form_fakes.h"

namespace krevona::form {
namespace {

using testing::FixtureTree;
using testing::FormRig;
using testing::MemoryFileSystem;

// Binary mode keeps each CR LF as two bytes on every platform, so the tests compare the exact
// bytes written. A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(testing::FsPath(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines, each followed by CR LF.
std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Lists direct entries only, folders included, in whatever order the system gives them. Comparing
// the result with a list is therefore only dependable for at most one entry, which is how the
// tests below use it.
std::vector<std::string> FilesIn(const FixtureTree& tree) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(testing::FsPath(tree.root())))
    names.push_back(entry.path().filename().string());
  return names;
}

TEST(FormSave, ChosenTypeOnlyExtendsANameWithoutExtension) {
  struct Case {
    const char* typed;
    int filter;
    const char* written;
  };
  // Filters count from 0 in the order of the first six rows. A number past the last type, 6 here,
  // adds nothing, just like kNoFilter. A trailing dot, as in "out.", already counts as an
  // extension, while a dot in a folder name does not: "a.b/out" with filter 2 still gets ".ini".
  const Case cases[] = {
      {"out", 0, "out.csv"},
      {"out", 1, "out.htm"},
      {"out", 2, "out.ini"},
      {"out", 3, "out.xml"},
      {"out", 4, "out.json"},
      {"out", 5, "out.txt"},
      {"out", SaveAnswer::kNoFilter, "out"},
      {"out", 6, "out"},
      {"report.htm", 4, "report.htm"},
      {"report.html", 4, "report.html"},
      {"out.LOG", 0, "out.LOG"},
      {"out.", 0, "out."},
      {"a.b/out", 2, "a.b/out.ini"},
      // A dot that starts the file name starts no extension.
      {".csv", 3, ".csv.xml"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SavePath({c.typed, c.filter}), c.written) << c.typed << " " << c.filter;
  }
}

TEST(FormSave, EachNameIsWrittenInTheFormatOfItsExtension) {
  const std::string date = testing::kMemoryFileDateText;
  const std::string csv = Crlf({"a.txt;mem;1536;" + date});
  const std::string json = Crlf({R"({"files":[)", "{", R"("name":"a.txt",)", R"("path":"mem",)",
                                 R"("size":"1536",)", R"("date":")" + date + '"', "}", "]}"});
  const std::string html =
      Crlf({"<!DOCTYPE html><html><head><title>List</title></head><body>", "<table>",
            "<tr><th>Name<th>Path<th>Size<th>Modif.date", "<tr>", "  <td>a.txt", "  <td>mem",
            "  <td>1536", "  <td>" + date, "</table></body></html>"});
  // The empty last item makes Crlf add a bare CR LF, so the section ends with a blank line.
  const std::string ini =
      Crlf({"[File1]", "Name=a.txt", "Path=mem", "Size=1536", "Date=" + date, ""});
  const std::string xml =
      Crlf({"<files>", "<file>", "<name>a.txt</name>", "<path>mem</path>", "<size>1536</size>",
            "<date>" + date + "</date>", "</file>", "</files>"});
  // The text format holds the full path alone, without size or date.
  const std::string paths = Crlf({MemoryFileSystem::Path("a.txt")});
  struct Case {
    const char* typed;
    int filter;
    const char* written;
    // A reference, so the expected strings above have to outlive the table.
    const std::string& content;
  };
  const Case cases[] = {
      {"out", 0, "out.csv", csv},
      {"out", 1, "out.htm", html},
      {"out", 2, "out.ini", ini},
      {"out", 3, "out.xml", xml},
      {"out", 4, "out.json", json},
      {"out", 5, "out.txt", paths},
      {"report.htm", 4, "report.htm", html},     // the typed extension wins
      {"report.html", 4, "report.html", paths},  // only ".htm" is HTML
      {"OUT.JSON", 0, "OUT.JSON", json},
      {"notes.log", 1, "notes.log", paths},
      {"plain", SaveAnswer::kNoFilter, "plain", paths},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.filter));
    // A new tree for each case lets FilesIn show that the save made exactly one file, under the
    // expected name.
    FixtureTree tree;
    FormRig rig;
    rig.fs.FileOfSize("a.txt", 1536);
    rig.view.Edit(Field::kPath, MemoryFileSystem::kRoot);
    rig.form->Find();
    // Drops the calls recorded by the search, so the check after Save sees only what saving
    // caused.
    rig.view.TakeCalls();
    rig.view.save_answer = SaveAnswer{tree.Path(c.typed), c.filter};
    rig.form->Save();
    // A save that succeeds asks for the name and reports nothing more.
    EXPECT_EQ(rig.view.TakeCalls(), std::vector<std::string>{"ask save"});
    EXPECT_EQ(FilesIn(tree), std::vector<std::string>{c.written});
    EXPECT_EQ(ReadFile(tree.Path(c.written)), c.content);
  }
}

// The first Save runs before any save_answer is set, and the rig's initial answer stands for a
// cancelled dialog.
TEST(FormSave, DialogCancelAndFailure) {
  FixtureTree tree;
  FormRig rig;
  rig.fs.FileOfSize("a.txt", 1);
  rig.view.Edit(Field::kPath, MemoryFileSystem::kRoot);
  rig.form->Find();
  rig.view.TakeCalls();

  // Cancelled, nothing happens.
  rig.form->Save();
  EXPECT_EQ(rig.view.TakeCalls(), std::vector<std::string>{"ask save"});
  EXPECT_TRUE(FilesIn(tree).empty());

  // A file that cannot be created: the error box; the table stays.
  const std::string missing = tree.Path("missing/x.json");
  rig.view.save_answer = SaveAnswer{missing, 0};
  rig.form->Save();
  const std::vector<std::string> calls = rig.view.TakeCalls();
  // Stops the test here on a wrong count, because calls[1] is read next.
  ASSERT_EQ(calls.size(), 2u);
  // Only the start is compared; the reason after the colon comes from the system and may differ
  // between platforms.
  EXPECT_TRUE(calls[1].starts_with("error box: Unable to create file \"" + missing + "\": "))
      << calls[1];
  EXPECT_EQ(rig.form->rows().RowCount(), 1);
  EXPECT_FALSE(rig.form->rows().IsBlank());
}

// No search is run, so the grid is still blank. Filter 0 is passed each time, yet the typed
// extension picks the format. JSON and XML keep their opening and closing lines; CSV and text come
// out empty.
TEST(FormSave, BlankGridSavesEachFormatsEmptyForm) {
  FixtureTree tree;
  FormRig rig;
  const std::pair<const char*, const char*> cases[] = {
      {"blank.csv", ""},
      {"blank.txt", ""},
      {"blank.json", "{\"files\":[\r\n]}\r\n"},
      {"blank.xml", "<files>\r\n</files>\r\n"},
  };
  for (const auto& [name, content] : cases) {
    rig.view.save_answer = SaveAnswer{tree.Path(name), 0};
    rig.form->Save();
    EXPECT_EQ(ReadFile(tree.Path(name)), content) << name;
  }
  // The calls pile up over the loop: four saves give four questions and no error box.
  EXPECT_EQ(rig.view.TakeCalls(), std::vector<std::string>(4, "ask save"));
}

TEST(FormSave, RowsFoundDuringARunAreShownAndSaved) {
  FixtureTree tree;
  FormRig rig;
  for (int i = 0; i < 10; ++i) rig.fs.File("f" + std::to_string(i));
  rig.view.Edit(Field::kPath, MemoryFileSystem::kRoot);
  rig.view.save_answer = SaveAnswer{tree.Path("mid-run"), 5};
  // Save runs inside Find, from the callback made before an entry is handled. At entry 5 the rows
  // f0 to f3 are in the table, so four paths are expected in the file.
  rig.fs.on_entry = [&](int entries) {
    if (entries == 5) rig.form->Save();
  };
  rig.form->Find();
  std::string expected;
  for (int i = 0; i < 4; ++i) expected += MemoryFileSystem::Path("f" + std::to_string(i)) + "\r\n";
  // The name was typed without an extension, and filter 5 adds ".txt".
  EXPECT_EQ(ReadFile(tree.Path("mid-run.txt")), expected);
  // Saving midway does not end or disturb the run: all ten files still become rows.
  EXPECT_EQ(rig.form->rows().RowCount(), 10);
}

}  // namespace
}  // namespace krevona::form

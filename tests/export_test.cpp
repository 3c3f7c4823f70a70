// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "base/text_escape.h"
#include "base/utf8.h"
#include "export/exporters.h"
#include "results/result_table.h"
#include "tests/fixture_tree.h"

namespace krevona {
namespace {

// Compares, byte for byte, the text that a ResultTable turns into as CSV, INI, HTML, XML, JSON and
// a path list, then checks how a file name picks the format and how the escaping helpers treat bad
// input. The golden tests share one three-row table, built afresh for each of them, and set an
// exporter's whole output against lines joined by Crlf. CSV, INI and the path list pass a name's
// bytes through as they are, while HTML, XML and JSON escape them or put kFffd in their place. The
// last test writes real files and lets outside parsers judge them.
const std::string kFffd = "\xEF\xBF\xBD";  // U+FFFD

// The lines, each followed by CR LF.
std::string Crlf(std::initializer_list<std::string> lines) {
  std::string out;
  // The last line gets its CR LF too, an empty string becomes a blank line, and an empty list
  // gives "". A bare line feed inside a line stays as it is, which the first row's name relies on.
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// Three rows: one with every awkward character, a file in the root folder, and a name
// that is not UTF-8. The Size cells ("1.50 kB"...) must never reach a file.
class GoldenTable : public ::testing::Test {
 protected:
  // Runs before each TEST_F on a new fixture object, so the test that sorts and removes rows
  // cannot disturb the others.
  void SetUp() override {
    table.AddResultRow(
        {"a;b&<\"q\">\\x\n\xC3\x84.txt", "/data/x;y", 1536, {2024, 3, 7, 14, 30, 26}});
    // The empty path shows what each format writes for a blank cell, and size 0 must still come
    // out as "0".
    table.AddResultRow({"plain.txt", "", 0, {1999, 12, 31, 23, 59, 58}});
    // 0xFF can occur nowhere in UTF-8, while 0x01 is valid UTF-8 but a control character, so the
    // two bytes can be treated differently. The path holds "]]>", which XML text may not contain
    // unescaped.
    table.AddResultRow({"bad\xFF\x01.txt", "/d]]>", 1073741824, {2024, 1, 2, 3, 4, 6}});
  }
  ResultTable table;
};

// There is no header line and no quoting: the semicolons and the line feed in the first row come
// out unchanged.
TEST_F(GoldenTable, Csv) {
  EXPECT_EQ(CsvText(table), Crlf({"a;b&<\"q\">\\x\n\xC3\x84.txt;/data/x;y;1536;2024-03-07 14:30:26",
                                  "plain.txt;;0;1999-12-31 23:59:58",
                                  "bad\xFF\x01.txt;/d]]>;1073741824;2024-01-02 03:04:06"}));
}

// Sections count from 1, and a blank line follows each of them, the last included, hence the
// closing "" in the list.
TEST_F(GoldenTable, Ini) {
  EXPECT_EQ(IniText(table),
            Crlf({"[File1]", "Name=a;b&<\"q\">\\x\n\xC3\x84.txt", "Path=/data/x;y", "Size=1536",
                  "Date=2024-03-07 14:30:26", "", "[File2]", "Name=plain.txt", "Path=", "Size=0",
                  "Date=1999-12-31 23:59:58", "", "[File3]", "Name=bad\xFF\x01.txt", "Path=/d]]>",
                  "Size=1073741824", "Date=2024-01-02 03:04:06", ""}));
}

// 0xFF and 0x01 each become one U+FFFD, so "bad" is followed by two of them. Double quotes turn
// into &quot; here, unlike in the XML form.
TEST_F(GoldenTable, Html) {
  EXPECT_EQ(HtmlText(table),
            Crlf({"<!DOCTYPE html><html><head><title>List</title></head><body>", "<table>",
                  "<tr><th>Name<th>Path<th>Size<th>Modif.date", "<tr>",
                  "  <td>a;b&amp;&lt;&quot;q&quot;&gt;\\x\n\xC3\x84.txt", "  <td>/data/x;y",
                  "  <td>1536", "  <td>2024-03-07 14:30:26", "<tr>", "  <td>plain.txt", "  <td>",
                  "  <td>0", "  <td>1999-12-31 23:59:58", "<tr>",
                  "  <td>bad" + kFffd + kFffd + ".txt", "  <td>/d]]&gt;", "  <td>1073741824",
                  "  <td>2024-01-02 03:04:06", "</table></body></html>"}));
}

// A ">" is escaped only where it would complete "]]>": the one after the quoted q stays raw, the
// one in "/d]]>" becomes &gt;. XML 1.0 has no way to write 0x01, even as a reference, so it is
// replaced like 0xFF.
TEST_F(GoldenTable, Xml) {
  EXPECT_EQ(XmlText(table), Crlf({"<files>",
                                  "<file>",
                                  "<name>a;b&amp;&lt;\"q\">\\x\n\xC3\x84.txt</name>",
                                  "<path>/data/x;y</path>",
                                  "<size>1536</size>",
                                  "<date>2024-03-07 14:30:26</date>",
                                  "</file>",
                                  "<file>",
                                  "<name>plain.txt</name>",
                                  "<path></path>",
                                  "<size>0</size>",
                                  "<date>1999-12-31 23:59:58</date>",
                                  "</file>",
                                  "<file>",
                                  "<name>bad" + kFffd + kFffd + ".txt</name>",
                                  "<path>/d]]&gt;</path>",
                                  "<size>1073741824</size>",
                                  "<date>2024-01-02 03:04:06</date>",
                                  "</file>",
                                  "</files>"}));
}

TEST_F(GoldenTable, Json) {
  EXPECT_EQ(JsonText(table), Crlf({"{\"files\":[",
                                   "{",
                                   "\"name\":\"a;b&<\\\"q\\\">\\\\x\\n\xC3\x84.txt\",",
                                   "\"path\":\"/data/x;y\",",
                                   "\"size\":\"1536\",",
                                   "\"date\":\"2024-03-07 14:30:26\"",
                                   "},",
                                   "{",
                                   "\"name\":\"plain.txt\",",
                                   "\"path\":\"\",",
                                   "\"size\":\"0\",",
                                   "\"date\":\"1999-12-31 23:59:58\"",
                                   "},",
                                   "{",
                                   "\"name\":\"bad" + kFffd + "\\u0001.txt\",",
                                   "\"path\":\"/d]]>\",",
                                   "\"size\":\"1073741824\",",
                                   "\"date\":\"2024-01-02 03:04:06\"",
                                   "}",
                                   "]}"}));
}

TEST_F(GoldenTable, PathListKeepsTheRawBytes) {
  // A row with an empty path still gets its delimiter, so the second line begins with it.
  const std::string d(1, kPathDelimiter);  // the Path cell, one delimiter, the Name cell
  EXPECT_EQ(PathListText(table), Crlf({"/data/x;y" + d + "a;b&<\"q\">\\x\n\xC3\x84.txt",
                                       d + "plain.txt", "/d]]>" + d + "bad\xFF\x01.txt"}));
}

TEST_F(GoldenTable, SortedAndShortenedTablesPairEachFileWithItsSize) {
  // The cells compare as text, so 1073741824 lands before 1536. All three rows change place, and
  // an exporter that took sizes or dates by the order of insertion would pair them with the wrong
  // names.
  table.SortByColumn(kSize);  // "0 B" < "1.00 GB" < "1.50 kB"
  EXPECT_EQ(CsvText(table),
            Crlf({"plain.txt;;0;1999-12-31 23:59:58",
                  "bad\xFF\x01.txt;/d]]>;1073741824;2024-01-02 03:04:06",
                  "a;b&<\"q\">\\x\n\xC3\x84.txt;/data/x;y;1536;2024-03-07 14:30:26"}));
  // The index counts rows in their present order: 1 is now the "bad" file, though plain.txt was
  // the second row added.
  ASSERT_TRUE(table.Remove(1));
  EXPECT_EQ(JsonText(table),
            Crlf({"{\"files\":[", "{", "\"name\":\"plain.txt\",", "\"path\":\"\",",
                  "\"size\":\"0\",", "\"date\":\"1999-12-31 23:59:58\"", "},", "{",
                  "\"name\":\"a;b&<\\\"q\\\">\\\\x\\n\xC3\x84.txt\",", "\"path\":\"/data/x;y\",",
                  "\"size\":\"1536\",", "\"date\":\"2024-03-07 14:30:26\"", "}", "]}"}));
  // Takes out plain.txt, now first, and leaves the row that was added first but sorted last.
  ASSERT_TRUE(table.Remove(0));
  EXPECT_EQ(JsonText(table),  // one row: its entry closes without a comma
            Crlf({"{\"files\":[", "{", "\"name\":\"a;b&<\\\"q\\\">\\\\x\\n\xC3\x84.txt\",",
                  "\"path\":\"/data/x;y\",", "\"size\":\"1536\",",
                  "\"date\":\"2024-03-07 14:30:26\"", "}", "]}"}));
}

// Before any hit, after a run without one, and after the last row was removed, every
// format is written as a table without data rows.
TEST(Export, BlankAndEmptyTablesGiveTheEmptyForms) {
  ResultTable blank;
  ResultTable emptied;
  // A row that came and went may leave the table in another state than one that never had any;
  // both must export alike.
  emptied.AddResultRow({"a", "/d", 1, {}});
  ASSERT_TRUE(emptied.Remove(0));
  ASSERT_EQ(emptied.RowCount(), 0);
  for (const ResultTable* t : {&blank, &emptied}) {
    // These three formats have no frame around the rows, so no rows means no bytes at all, not
    // even a line end.
    EXPECT_EQ(CsvText(*t), "");
    EXPECT_EQ(IniText(*t), "");
    EXPECT_EQ(PathListText(*t), "");
    // XML, JSON and HTML keep their opening and closing lines, so the result is still a complete
    // document with an empty list.
    EXPECT_EQ(XmlText(*t), Crlf({"<files>", "</files>"}));
    EXPECT_EQ(JsonText(*t), Crlf({"{\"files\":[", "]}"}));
    EXPECT_EQ(HtmlText(*t),
              Crlf({"<!DOCTYPE html><html><head><title>List</title></head><body>", "<table>",
                    "<tr><th>Name<th>Path<th>Size<th>Modif.date", "</table></body></html>"}));
  }
}

TEST(Export, FormatByExtension) {
  // Letter case does not matter and the last dot decides, so "a.b.csv" is CSV. A dot that begins
  // the name or belongs to a folder starts no extension. Whatever is not recognised falls back to
  // kText, and that includes ".html": only ".htm" selects HTML.
  const std::pair<const char*, ExportFormat> cases[] = {
      {"out.csv", ExportFormat::kCsv},   {"/x/out.JSON", ExportFormat::kJson},
      {"out.Xml", ExportFormat::kXml},   {"out.htm", ExportFormat::kHtml},
      {"out.INI", ExportFormat::kIni},   {"a.b.csv", ExportFormat::kCsv},
      {"out.HTML", ExportFormat::kText}, {"out.html", ExportFormat::kText},
      {"out.txt", ExportFormat::kText},  {"out.log", ExportFormat::kText},
      {"out", ExportFormat::kText},      {".csv", ExportFormat::kText},
      {"/x/.json", ExportFormat::kText}, {"dir.csv/out", ExportFormat::kText},
      {"out.", ExportFormat::kText},     {"out.csv.bak", ExportFormat::kText},
      {"x..csv", ExportFormat::kCsv},
  };
  for (auto [path, format] : cases) EXPECT_EQ(FormatForPath(path), format) << path;
  // Where "\" and ":" are delimiters: on Windows they end the scan as "/" does (a dot
  // after ":" still begins an extension); on Linux they are name bytes.
  const std::pair<const char*, ExportFormat> system_cases[] = {
#ifdef _WIN32
      {"a\\.csv", ExportFormat::kText},       {"C:\\x\\.json", ExportFormat::kText},
      {"d.csv\\out", ExportFormat::kText},    {"C:out.csv", ExportFormat::kCsv},
      {"C:.csv", ExportFormat::kCsv},         {"out.csv:stream", ExportFormat::kText},
      {"C:\\x\\OUT.XML", ExportFormat::kXml},
#else
      {"a\\.csv", ExportFormat::kCsv},
      {"d.csv\\out", ExportFormat::kText},
      {"out.csv:stream", ExportFormat::kText},
      {"x:.csv", ExportFormat::kCsv},
#endif
  };
  // On Linux "a\.csv" is one name with its dot in third place, so it is CSV; on Windows the name
  // starts after the backslash, the dot comes first, and the result is text.
  for (auto [path, format] : system_cases) EXPECT_EQ(FormatForPath(path), format) << path;
}

TEST(Export, ExtensionAsTheFormatIsChosenByIt) {
  // The extension comes back with its dot and in its own letter case. A trailing dot gives ".",
  // which differs from the "" of a name without an extension.
  const std::pair<const char*, const char*> cases[] = {
      {"out.csv", ".csv"}, {"OUT.JSON", ".JSON"},
      {"a.b.csv", ".csv"}, {"out", ""},
      {".csv", ""},        {"/x/.json", ""},
      {"dir.csv/out", ""}, {"out.", "."},
      {"x..csv", ".csv"},  {"", ""},
  };
  for (auto [path, extension] : cases) EXPECT_EQ(ExportExtension(path), extension) << path;
}

// The number of replacements depends on how far a sequence could still have become valid. F0 9F 98
// is a good start cut short and gives one; after ED only 80 to 9F may follow, so ED A0 80 breaks
// at once and gives three. Some literals are split in two because a hex escape would otherwise
// swallow the letter after it, as in "\x82" before "A".
TEST(ExportText, IllFormedUtf8BecomesOneReplacementPerMaximalSubpart) {
  const std::pair<std::string, std::string> cases[] = {
      {"ok \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "ok \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"\xFF", kFffd},
      {"\xE2\x82"
       "A",
       kFffd + "A"},                                        // truncated three-byte form
      {"\xF0\x9F\x98", kFffd},                              // truncated at the end
      {"\xC0\xAF", kFffd + kFffd},                          // overlong
      {"\xED\xA0\x80", kFffd + kFffd + kFffd},              // surrogate
      {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},  // above U+10FFFF
      {"\x80"
       "a\xC3",
       kFffd + "a" + kFffd},
  };
  for (const auto& [in, out] : cases) {
    // Declared inside the loop so that each case starts from an empty string.
    std::string got;
    AppendValidUtf8(got, in);
    EXPECT_EQ(got, out);
  }
  EXPECT_EQ(JsonQuote("\x1F\t\r\b\f\x7F"), "\"\\u001f\\t\\r\\b\\f\x7F\"");
  // Of the three ">" only the first follows "]]" and is escaped. The vertical tab and U+FFFE are
  // outside XML's character set and are replaced; the tab is allowed and stays.
  EXPECT_EQ(XmlEscape("a]]>b>]>\x0B\t\xEF\xBF\xBE"), "a]]&gt;b>]>" + kFffd + "\t" + kFffd);
  EXPECT_EQ(HtmlEscape("<img src=x onerror=\"a&b\">"),
            "&lt;img src=x onerror=&quot;a&amp;b&quot;&gt;");
}

// Characters a reader of the format would drop or change come out as references that
// survive, or as U+FFFD.
TEST(ExportText, EscapesLeaveNothingAReaderDropsOrChanges) {
  // Holding the escaper as a function pointer lets one table serve both, so XmlEscape and
  // HtmlEscape must keep this same signature. In the "]]\r>" case the CR's reference separates
  // "]]" from ">", which therefore stays raw.
  struct Case {
    std::string (*escape)(std::string_view);
    std::string in, out;
  } cases[] = {
      // A raw CR in XML text reads back as a line feed, CR LF as one line feed.
      {XmlEscape, "a\rb\r\n", "a&#13;b&#13;\n"},
      {XmlEscape, "]]\r>", "]]&#13;>"},
      // HTML text holds no controls but tab, line feed and carriage return (a form feed
      // is dropped by readers that follow XML's character rules)...
      {HtmlEscape, "\x01\x1E\x0C\t\n\r", kFffd + kFffd + kFffd + "\t\n\r"},
      {HtmlEscape, "\x7F\xC2\x80\xC2\x9F\xC2\xA0", kFffd + kFffd + kFffd + "\xC2\xA0"},
      // ...and no noncharacters: U+FDD0, U+FDEF, U+FFFE, U+FFFF, U+1FFFE, U+10FFFF; not
      // U+FDF0.
      {HtmlEscape,
       "\xEF\xB7\x90\xEF\xB7\xAF\xEF\xBF\xBE\xEF\xBF\xBF\xF0\x9F\xBF\xBE\xF4\x8F\xBF\xBF"
       "\xEF\xB7\xB0",
       kFffd + kFffd + kFffd + kFffd + kFffd + kFffd + "\xEF\xB7\xB0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.escape(c.in), c.out) << c.in;
}

// Every name a Linux folder can hold gives a well-formed XML and a valid JSON file, as
// checked by independent parsers when they are installed.
TEST(Export, AwkwardNamesKeepXmlAndJsonValid) {
  std::string every_byte;
  // Leaves out NUL and "/", the two bytes a Linux name cannot hold, which makes a name of 254
  // bytes. The counter is an int so that it can reach 256 and end the loop.
  for (int b = 1; b < 256; ++b) {
    if (b != '/') every_byte += static_cast<char>(b);
  }
  ResultTable t;
  t.AddResultRow({every_byte, "/d", 1, {}});
  // Puts "]]>" next to a surrogate, the noncharacter U+FFFF and an overlong form, all in one name.
  t.AddResultRow({"]]>\xED\xA0\x80\xEF\xBF\xBF\xC0\xAF", "/x]]", 2, {}});
  // Both cells open a markup construct that is never closed; left unescaped, they would swallow
  // the rest of the XML file.
  t.AddResultRow({"<!--", "/<![CDATA[", 3, {}});
  testing::FixtureTree tree;
  // Binary mode keeps CR LF from being translated. The temporary stream is closed at the end of
  // the statement, so the file is complete before a parser opens it.
  std::ofstream(tree.Path("t.xml"), std::ios::binary) << XmlText(t);
  std::ofstream(tree.Path("t.json"), std::ios::binary) << JsonText(t);

  // Without xmllint this check is skipped and the test can still pass; the Python check below
  // works the same way.
  if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system(("xmllint --noout '" + tree.Path("t.xml") + "'").c_str()), 0);
  }
  if (std::system("command -v python3 >/dev/null 2>&1") == 0) {
    // Strict decoding raises an error on ill-formed UTF-8, and the assert reads back the third
    // row's path, so a wrong value fails as well as a syntax error. The script stands in single
    // quotes for the shell and must use only double quotes inside.
    const std::string check =
        "python3 -c 'import json,sys; "
        "d=json.load(open(sys.argv[1],encoding=\"utf-8\",errors=\"strict\"));"
        " assert d[\"files\"][2][\"path\"]==\"/<![CDATA[\"' '" +
        tree.Path("t.json") + "'";
    EXPECT_EQ(std::system(check.c_str()), 0);
  }
}

}  // namespace
}  // namespace krevona

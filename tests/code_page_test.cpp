// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Every code page --codepage takes converts the characters it has to the bytes the
// Windows build gives for them (tests/data/code_pages.txt, made there by
// tools/gen_code_page_table.cpp): on Windows this checks that the table is current, on
// Linux that glibc's conversion agrees with the system's own.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "platform/code_page.h"

namespace krevona {
namespace {

// One line of the table: consecutive code points from `first`, with their bytes.
struct CodeRun {
  char32_t first = 0;
  std::vector<std::string> bytes;
};

std::string FromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return out;
}

std::string ToHex(const std::string& bytes) {
  std::ostringstream out;
  out << std::hex << std::uppercase;
  for (const char b : bytes) {
    const auto u = static_cast<unsigned>(static_cast<unsigned char>(b));
    out << (u < 16 ? "0" : "") << u;
  }
  return out.str();
}

std::map<int, std::vector<CodeRun>> ReadTable() {
  std::map<int, std::vector<CodeRun>> table;
  std::ifstream in(std::string(KREVONA_SOURCE_DIR) + "/tests/data/code_pages.txt");
  int page = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "page") {
      words >> page;
      continue;
    }
    CodeRun run;
    run.first = static_cast<char32_t>(std::stoul(word, nullptr, 16));
    while (words >> word) run.bytes.push_back(FromHex(word));
    table[page].push_back(std::move(run));
  }
  return table;
}

TEST(CodePageTable, EveryPageGivesTheBytesOfTheWindowsBuild) {
  const std::map<int, std::vector<CodeRun>> table = ReadTable();
  for (const int page :
       {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 65001}) {
    SCOPED_TRACE("code page " + std::to_string(page));
    const auto runs = table.find(page);
    ASSERT_NE(runs, table.end()) << "not in the table";
    Result<std::unique_ptr<CodePage>> opened = OpenCodePage(std::to_string(page));
    ASSERT_TRUE(opened.ok()) << opened.message();
    const CodePage& converter = **opened;
    std::size_t characters = 0;
    int reported = 0;
    for (const CodeRun& run : runs->second) {
      // Each character alone, then the run as one text: a page that composes must not
      // hold a letter back at the end of a text, nor join two of its characters.
      std::string text;
      std::string expected;
      for (std::size_t k = 0; k < run.bytes.size(); ++k) {
        std::string one;
        AppendUtf8(one, run.first + static_cast<char32_t>(k));
        text += one;
        expected += run.bytes[k];
        const std::string got = converter.FromUtf8(one);
        if (got != run.bytes[k] && reported++ < 20) {
          ADD_FAILURE() << "U+" << std::hex << std::uppercase
                        << static_cast<unsigned>(run.first + k) << ": " << ToHex(got)
                        << ", Windows gives " << ToHex(run.bytes[k]);
        }
      }
      characters += run.bytes.size();
      EXPECT_EQ(ToHex(converter.FromUtf8(text)), ToHex(expected))
          << "the run from U+" << std::hex << static_cast<unsigned>(run.first);
    }
    EXPECT_GT(characters, 150u);  // the page's letters are there, not a stub
  }
}

}  // namespace
}  // namespace krevona

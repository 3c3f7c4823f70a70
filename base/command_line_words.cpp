// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "base/command_line_words.h"

namespace krevona {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The program's name: quotes start and end quoted parts and are dropped; backslashes are
// themselves. Returns where the name ends.
std::size_t ReadProgramName(std::string_view line, std::string& word) {
  bool quoted = false;
  std::size_t i = 0;
  for (; i < line.size() && (quoted || !IsBlank(line[i])); ++i) {
    if (line[i] == '"') {
      quoted = !quoted;
    } else {
      word += line[i];
    }
  }
  return i;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  if (line.empty()) return words;
  words.emplace_back();
  std::size_t i = ReadProgramName(line, words.back());
  bool quoted = false;
  for (;;) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    std::string& word = words.emplace_back();
    while (i < line.size() && (quoted || !IsBlank(line[i]))) {
      std::size_t backslashes = 0;
      while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
      if (i >= line.size() || line[i] != '"') {
        // Backslashes are themselves; an ordinary character is copied.
        if (backslashes > 0) {
          word.append(backslashes, '\\');
        } else {
          word += line[i++];
        }
        continue;
      }
      // A quote after the backslashes.
      const bool at_word_end = i + 1 >= line.size() || IsBlank(line[i + 1]);
      if (backslashes % 2 == 1 && quoted && at_word_end) {
        // "C:\" : the backslash stays and the quote ends the quoted part.
        word.append(backslashes / 2 + 1, '\\');
        quoted = false;
      } else if (backslashes % 2 == 1) {
        word.append(backslashes / 2, '\\');
        word += '"';
      } else {
        word.append(backslashes / 2, '\\');
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          word += '"';  // "" inside quotes
          ++i;
        } else {
          quoted = !quoted;
        }
      }
      ++i;
    }
  }
  return words;
}

}  // namespace krevona

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "base/command_line_words.h"

namespace krevona {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The window's separators: spaces and control characters.
bool IsSeparator(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 1 && byte <= 32;
}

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

// The quote at line[i] after a run of `backslashes` backslashes: adds what they stand
// for to word and opens or closes the quoted part; i is left on the last character read.
void ReadQuote(std::string_view line, std::size_t& i, std::size_t backslashes, std::string& word,
               bool& quoted) {
  const bool odd = backslashes % 2 == 1;
  const bool at_word_end = i + 1 >= line.size() || IsBlank(line[i + 1]);
  if (odd && quoted && at_word_end) {
    // "C:\" : the backslash stays and the quote ends the quoted part.
    word.append(backslashes / 2 + 1, '\\');
    quoted = false;
    return;
  }
  word.append(backslashes / 2, '\\');
  if (odd) {
    word += '"';
  } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
    word += '"';  // "" inside quotes
    ++i;
  } else {
    quoted = !quoted;
  }
}

// The word that starts at line[i]; i is left after it.
std::string ReadWord(std::string_view line, std::size_t& i) {
  std::string word;
  bool quoted = false;
  while (i < line.size() && (quoted || !IsBlank(line[i]))) {
    std::size_t backslashes = 0;
    while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
    if (i < line.size() && line[i] == '"') {
      ReadQuote(line, i, backslashes, word, quoted);
      ++i;
    } else if (backslashes > 0) {
      word.append(backslashes, '\\');  // backslashes are themselves
    } else {
      word += line[i++];
    }
  }
  return word;
}

}  // namespace

std::vector<std::string> SplitCommandLineCRuntime(std::string_view line) {
  std::vector<std::string> words;
  if (line.empty()) return words;
  words.emplace_back();
  std::size_t i = ReadProgramName(line, words.back());
  for (;;) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    words.push_back(ReadWord(line, i));
  }
  return words;
}

std::vector<std::string> SplitCommandLineNoEscape(std::string_view line) {
  // A NUL ends the text.
  line = line.substr(0, line.find('\0'));
  std::vector<std::string> words;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    if (i >= line.size()) break;
    std::string word;
    bool quoted = false;
    for (; i < line.size() && (quoted || !IsSeparator(line[i])); ++i) {
      if (line[i] != '"') {
        word += line[i];
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        ++i;  // the pair is dropped and the quoted part stays as it is
      } else {
        quoted = !quoted;
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace krevona

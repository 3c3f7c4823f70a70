// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "base/command_line_split.h"

namespace krevona {

namespace {
constexpr bool IsSeparator(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 1 && byte <= 32;
}
}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view command_line) {
  std::vector<std::string> items;
  std::size_t pos = 0;
  const std::size_t end = command_line.size();
  while (true) {
    while (pos < end && IsSeparator(command_line[pos])) ++pos;
    // A NUL ends the text, as it ends the system's string.
    if (pos == end || command_line[pos] == '\0') break;
    std::string item;
    bool quoted = false;
    for (; pos < end && command_line[pos] != '\0'; ++pos) {
      const char c = command_line[pos];
      if (c == '"') {
        if (pos + 1 < end && command_line[pos + 1] == '"') {
          ++pos;  // the pair is dropped and quoting stays as it is
        } else {
          quoted = !quoted;
        }
      } else if (IsSeparator(c) && !quoted) {
        break;
      } else {
        item += c;
      }
    }
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<std::string> CommandLineArgumentsOf(std::string_view command_line) {
  std::vector<std::string> items = SplitCommandLine(command_line);
  if (!items.empty()) items.erase(items.begin());
  return items;
}

}  // namespace krevona

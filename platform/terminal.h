// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The few terminal and process services the command-line finder needs.
#pragma once

#include <atomic>
#include <string_view>

namespace krevona {

bool IsTerminal(int fd);
// Columns of the terminal on fd, or 80.
int TerminalWidth(int fd);
// Columns a printable character takes on a terminal: 2 for East Asian wide and
// full-width characters, 0 for combining marks and invisible format characters, else 1.
int CharColumns(char32_t cp);
// Writes everything, retrying short writes; false on error.
bool WriteAll(int fd, std::string_view data);
// Ctrl-C (and SIGTERM) set the flag instead of ending the process.
void StopOnInterrupt(std::atomic<bool>& flag);
// True once Ctrl-C or SIGTERM arrived after StopOnInterrupt.
bool Interrupted();

}  // namespace krevona

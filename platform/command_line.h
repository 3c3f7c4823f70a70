// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The program's arguments as UTF-8 texts.
#pragma once

#include <string>
#include <vector>

namespace krevona {

// The arguments after the program's name. On Linux they are argv's bytes as they are;
// on Windows they come from the UTF-16 command line, since argv there holds them in the
// ANSI code page, which cannot spell every file name, and split by rules that read a
// quoted "C:\" as C:" (see base/command_line_words.h).
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// What a program's --help adds about how its command line is split on this system: whole
// lines, after an empty one; empty where the shell splits it (Linux).
extern const char kCommandLineHelp[];

}  // namespace krevona

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "platform/command_line.h"

namespace krevona {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return args;
}

const char kCommandLineHelp[] = "";

}  // namespace krevona

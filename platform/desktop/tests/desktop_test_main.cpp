// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The test binary works in-process on the offscreen platform (given as an argument, so
// the probes it starts are free to use the X server of the session).
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::vector<char*> args(argv, argv + argc);
  char platform_flag[] = "-platform";
  char offscreen[] = "offscreen";
  args.push_back(platform_flag);
  args.push_back(offscreen);
  int qt_argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  QApplication app(qt_argc, args.data());
  return RUN_ALL_TESTS();
}

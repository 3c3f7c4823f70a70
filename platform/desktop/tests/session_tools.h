// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// What the desktop tests need around the services: temporary folders, child processes
// with their own environment (and, as root, another user), recorder programs that note
// their arguments, and waiting for a detached program's traces.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace krevona::testing {

// A fresh folder under /tmp (mode 0755), removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

void MakeFolders(const std::string& path);
void WriteFile(const std::string& path, const std::string& content, unsigned mode = 0644);
std::optional<std::string> ReadFile(const std::string& path);
bool Exists(const std::string& path);

// Environment changes for a child: a value sets the variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

struct ProcessResult {
  int exit_code = -1;  // -1 when killed by a signal
  std::string out;
  std::string err;
};

// Runs the program to its end (killing it after timeout_ms) with stdin at /dev/null.
// A uid other than -1 drops to that user and group first (the caller must be root) and
// runs a copy of the program from a folder every user may enter.
ProcessResult RunProgram(const std::vector<std::string>& argv, const EnvChanges& env = {},
                         int timeout_ms = 20000, int uid = -1);

// A program that keeps running while the test works beside it.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const EnvChanges& env = {});
  ~Child();  // kills it if still running
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // The next line of its standard output (without the LF), or nullopt at its end or
  // after timeout_ms.
  std::optional<std::string> ReadLine(int timeout_ms = 10000);
  // Closes its standard input (the probe's signal to finish) and waits for its end.
  int CloseAndWait(int timeout_ms = 10000);

 private:
  int pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string pending_;
};

// An executable sh script at `path` that appends each argument, NUL-terminated, to
// `record` (whose path must not contain a single quote).
void WriteRecorder(const std::string& path, const std::string& record);
// The arguments recorded so far.
std::vector<std::string> Recorded(const std::string& record);
// Waits until the file exists and is not empty (for programs started detached).
bool WaitForContent(const std::string& path, int timeout_ms = 10000);

bool HaveDisplay();
bool HaveSessionBus();
std::optional<std::string> FindProgram(const std::string& name);

}  // namespace krevona::testing

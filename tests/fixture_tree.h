// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Small file trees built by a test in a fresh temporary folder, and a runner for the
// command-line finder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_delimiter.h"

// Tests of what only Linux has (FIFOs, permission bits, running as "nobody", signals)
// are skipped on Windows with this, which names what is missing there.
#ifdef _WIN32
#define SKIP_ON_WINDOWS(what) GTEST_SKIP() << "Linux only: " << what
#else
#define SKIP_ON_WINDOWS(what) static_cast<void>(0)
#endif

namespace krevona::testing {

// The delimiter of the paths the program builds, as a text to join with.
inline const std::string kSep = kPathDelimiterText;

class FixtureTree {
 public:
  FixtureTree();
  // A tree in a fresh folder below `parent` instead of the temporary folder.
  explicit FixtureTree(const std::string& parent);
  ~FixtureTree();
  FixtureTree(const FixtureTree&) = delete;
  FixtureTree& operator=(const FixtureTree&) = delete;

  const std::string& root() const { return root_; }
  // The full path of a file of the tree, written with '/' in `relative`; its
  // delimiters are the system's.
  std::string Path(const std::string& relative) const;

  // Creates the file (and its folders) with the given bytes.
  void File(const std::string& relative, const std::string& content = "") const;
  // A file of `size` bytes of 'x'.
  void FileOfSize(const std::string& relative, int64_t size) const;
  void Folder(const std::string& relative) const;
  void Link(const std::string& relative, const std::string& target) const;
  void Fifo(const std::string& relative) const;  // Linux only
  // Sets the modification time (seconds since the epoch).
  void SetMtime(const std::string& relative, int64_t seconds) const;

 private:
  std::string root_;
};

struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Whether Link works here: always on Linux; on Windows it needs the privilege (or
// developer mode), and wine's CreateSymbolicLinkW reports success but makes nothing.
bool CanMakeLinks();

// The system's text for a failure, as the messages quote it.
enum class Failure { kNoSuchFile, kNoSuchFolder, kIsAFolder, kNotAFolder, kPermissionDenied };
std::string SystemReason(Failure failure);

// Sets or removes an environment variable of this process.
void SetEnv(const std::string& name, const std::string& value);
void UnsetEnv(const std::string& name);

// Runs krevona-find with the arguments; env entries "NAME=value" are added.
RunResult RunFind(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

#ifdef _WIN32
// Windows only: runs krevona-find with `arguments` as the rest of its command line, as
// it is, for tests of how the program splits it.
RunResult RunFindCommandLine(const std::string& arguments,
                             const std::vector<std::string>& env = {});
#endif

// Runs argv[0] (a full path) with the arguments the same way.
RunResult RunProgram(std::vector<std::string> argv, const std::vector<std::string>& env = {});

// Runs a /bin/sh script the same way (for limits set with ulimit before the finder).
// Linux only, as is ShellQuoted.
RunResult RunShell(const std::string& script, const std::vector<std::string>& env = {});

// Limits of a child process; 0 leaves one as it is.
struct ChildLimits {
  unsigned long handles = 0;        // RLIMIT_NOFILE
  unsigned long address_space = 0;  // RLIMIT_AS, in bytes
};

// Linux only: runs krevona-find the same way under the limits, with only the standard
// input, output and error open (nothing else this process holds is passed on).
RunResult RunFindLimited(const std::vector<std::string>& args, const ChildLimits& limits);

// text in single quotes for a shell script, whatever bytes it holds.
std::string ShellQuoted(const std::string& text);

// Linux only: runs krevona-find as another user through runuser (the caller must be root). The
// program runs from a copy in a fresh folder that every user may enter, since the build
// tree may lie below a folder that only its owner may enter.
RunResult RunFindAsUser(const std::string& user, const std::vector<std::string>& args);

// True when runuser is there and the user exists, so RunFindAsUser can work.
bool CanRunAsUser(const std::string& user);

}  // namespace krevona::testing

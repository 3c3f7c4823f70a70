// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Where a save to a path lands, decided before anything is written.
#pragma once

#include <sys/stat.h>

#include <string>

#include "base/status.h"

namespace krevona::posix {

struct SaveTarget {
  enum Kind {
    kNewFile,      // nothing there yet: create `path`
    kRegularFile,  // an existing regular file at `path`, to be replaced
    kInPlace,      // a FIFO, device or socket: open `path` and write into it
    kOwnStream,    // this process's standard output or error: write to descriptor `fd`
  };
  Kind kind = kNewFile;
  // The name links lead to (kNewFile, kRegularFile) or the name as given (kInPlace).
  std::string path;
  struct stat st {};  // of the existing target
  int fd = -1;
};

// Follows the links of requested to the file they lead to and checks what the save
// needs before writing: a regular file must be writable by the effective ids (as the
// kernel would judge it, read-only file systems included), a folder is refused. A save
// that cannot start fails as CannotCreate(requested, ...).
Result<SaveTarget> LocateSaveTarget(const std::string& requested);

// `Unable to create file "<path>": <the system's text for errno_value>`, about path.
Status CannotCreate(const std::string& path, int errno_value);

// The folder a file of that path lives in, for system calls ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace krevona::posix

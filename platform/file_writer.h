// SPDX-License-Identifier: MIT
// Saving whole content to a path: a regular file is replaced all or nothing, anything
// else that can take a stream of bytes (a FIFO, a device, a socket, our own standard
// output) is written in place.
#pragma once

#include <string>
#include <string_view>

namespace krevona {

struct FileWriteResult {
  enum Status {
    kOk,
    kCreateFailed,  // the file could not be created, opened or put in place
    kWriteFailed,   // writing the content failed part way (disk full, I/O error, EPIPE)
  };
  Status status = kOk;
  std::string reason;  // the system's text for a failure ("Permission denied")
};

class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Writes bytes to path. Symbolic links are followed to the file they lead to (a
  // dangling link creates the file it names); the links stay links.
  // - A regular file (or a new one) is written to a temporary file in its folder, which
  //   is flushed to disk and renamed over it once complete, so on any failure the old
  //   file keeps its content and no temporary is left. A replaced file keeps its
  //   permission bits, and its owner and group where the process may set them. A file
  //   the process may not write is refused and left alone.
  // - A FIFO, a device or a socket is opened and written in place; so is this process's
  //   own standard output or error (-o /dev/stdout appends to whatever that is).
  virtual FileWriteResult ReplaceFile(const std::string& path, std::string_view bytes) = 0;
  // Whether a save to path could start: the checks ReplaceFile makes before it writes
  // (folder present and writable, file writable), without creating, opening or
  // changing anything.
  virtual FileWriteResult CheckTarget(const std::string& path) = 0;
};

// The operating system's files.
FileWriter& SystemFileWriter();

}  // namespace krevona

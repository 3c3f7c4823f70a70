// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Saving whole content to a path: a regular file is replaced all or nothing, anything
// else that can take a stream of bytes (a FIFO, a device, a socket, our own standard
// output) is written in place.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"

namespace krevona {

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
  //   A save interrupted before the new file is in place is abandoned the same way and
  //   fails with "The save was interrupted": after Ctrl-C or SIGTERM (Ctrl-C or
  //   Ctrl-Break on Windows) once StopOnInterrupt has set its handler, and on Linux after
  //   any SIGINT, SIGTERM, SIGHUP or SIGQUIT, which are held back on the saving thread
  //   until the temporary file is renamed or removed and then take their course. A file
  //   that passes the size limit (ulimit -f) fails as a write error.
  // - A FIFO, a device or a socket is opened and written in place; so is this process's
  //   own standard output or error (-o /dev/stdout appends to whatever that is).
  // The failure's message is the user's: `Unable to create file "<path>": <reason>`
  // when the file could not be created, opened or put in place (reason is the system's
  // text, "Permission denied"), "Stream write error" when writing the content failed
  // part way (disk full, I/O error, a reader that went away).
  virtual Status ReplaceFile(const std::string& path, std::string_view bytes) = 0;
  // Whether a save to path could start: the checks ReplaceFile makes before it writes
  // (folder present and writable, file writable), without creating, opening or
  // changing anything. Fails with the message ReplaceFile would give.
  virtual Status CheckTarget(const std::string& path) = 0;
};

// The operating system's files.
FileWriter& SystemFileWriter();

}  // namespace krevona

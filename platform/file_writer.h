// SPDX-License-Identifier: MIT
// Replacing a whole file with new content, all or nothing.
#pragma once

#include <string>
#include <string_view>

namespace krevona {

struct FileWriteResult {
  enum Status {
    kOk,
    kCreateFailed,  // the file could not be created or put in place
    kWriteFailed,   // writing the content failed part way (disk full, I/O error)
  };
  Status status = kOk;
  std::string reason;  // the system's text for a failure ("Permission denied")
};

class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Writes bytes to a new file in the folder of path and renames it over path once
  // complete, so that on any failure an existing file at path keeps its old content.
  virtual FileWriteResult ReplaceFile(const std::string& path, std::string_view bytes) = 0;
};

// The operating system's files.
FileWriter& SystemFileWriter();

}  // namespace krevona

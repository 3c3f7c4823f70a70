// SPDX-License-Identifier: MIT
// Replacing a whole file with new content, all or nothing.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"

namespace krevona {

class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Writes bytes to a new file in the folder of path and renames it over path once
  // complete, so that on any failure an existing file at path keeps its old content.
  // The failure's message is the user's: `Unable to create file "<path>": <reason>`
  // when the file could not be created or put in place (reason is the system's text,
  // "Permission denied"), "Stream write error" when writing the content failed part
  // way (disk full, I/O error).
  virtual Status ReplaceFile(const std::string& path, std::string_view bytes) = 0;
};

// The operating system's files.
FileWriter& SystemFileWriter();

}  // namespace krevona

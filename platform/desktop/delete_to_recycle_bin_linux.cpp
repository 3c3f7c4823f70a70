// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The freedesktop trash through GIO, which picks the home trash or the volume's
// .Trash-UID folder, writes the .trashinfo with its percent-encoded Path= and refuses
// rather than deleting for good. (Qt 6.4's QFile::moveToTrash reports success while
// moving the file into ./files of the current folder when the data folder is missing.)
#include <cerrno>
#include <cstring>

#include <gio/gio.h>
#include <sys/stat.h>

#include "platform/desktop/shell_services.h"

namespace krevona {

namespace {

// True when nothing is at the path: the file, or a folder above it, was removed or
// replaced by a file. A path that cannot be looked at (no right) is not gone.
bool Absent(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace

Result<Trashed> DeleteToRecycleBin(const std::string& path) {
  if (Absent(path)) return Trashed::kAlreadyGone;
  // GIO makes the Trash folder but not the data folder above it, and then blames the
  // file ("No such file or directory"). The base directory rules say to create a missing
  // data folder, private to the user, before writing into it.
  g_mkdir_with_parents(g_get_user_data_dir(), 0700);
  GFile* file = g_file_new_for_path(path.c_str());
  GError* error = nullptr;
  const bool trashed = g_file_trash(file, nullptr, &error);
  g_object_unref(file);
  if (trashed) return Trashed::kMoved;
  std::string why = error != nullptr ? error->message : "Unknown error";
  if (error != nullptr) g_error_free(error);
  // Removed by someone else while the trash was at work.
  if (Absent(path)) return Trashed::kAlreadyGone;
  return Status::Failure(std::move(why));
}

}  // namespace krevona

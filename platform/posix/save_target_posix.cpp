// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "platform/posix/save_target_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace krevona::posix {
namespace {

// As many hops as the kernel follows before it gives ELOOP.
constexpr int kMaxLinkHops = 40;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Our standard output or error when the target is the very file, pipe or terminal it
// writes to (/dev/stdout, /proc/self/fd/2, or its name on disk), else -1. Opening such a
// path anew would not work for a pipe or socket, and would start at offset 0 of a file.
int OwnStreamFor(const struct stat& target) {
  for (int fd : {1, 2}) {
    struct stat st;
    if (fstat(fd, &st) == 0 && SameFile(st, target)) return fd;
  }
  return -1;
}

// The name the chain of symbolic links starting at requested ends at: the first name
// that is not a link (it may not exist). A relative link target counts from the link's
// folder.
Result<std::string> FollowLinks(const std::string& requested) {
  std::string path = requested;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return CannotCreate(requested, errno);
    target.resize(static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (target.empty() || target[0] == '/' || slash == std::string::npos) {
      path = std::move(target);
    } else {
      path.resize(slash + 1);
      path += target;
    }
  }
  return CannotCreate(requested, ELOOP);
}

}  // namespace

Status CannotCreate(const std::string& path, int errno_value) {
  return Status::Failure("Unable to create file \"" + path + "\": " + std::strerror(errno_value),
                         path);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

Result<SaveTarget> LocateSaveTarget(const std::string& requested) {
  SaveTarget t;
  if (requested.empty()) return CannotCreate(requested, ENOENT);  // as open("") would say
  if (stat(requested.c_str(), &t.st) != 0) {
    if (errno != ENOENT) return CannotCreate(requested, errno);
    // Nothing there, or a dangling link: create the file the links name.
    t.kind = SaveTarget::kNewFile;
    Result<std::string> final_name = FollowLinks(requested);
    if (!final_name.ok()) return final_name.status();
    t.path = std::move(final_name).value();
    return t;
  }
  if (S_ISDIR(t.st.st_mode)) return CannotCreate(requested, EISDIR);
  t.fd = OwnStreamFor(t.st);
  if (t.fd >= 0) {
    t.kind = SaveTarget::kOwnStream;
    return t;
  }
  if (!S_ISREG(t.st.st_mode)) {
    // The kernel follows the links (including /proc's own) when the path is opened.
    t.kind = SaveTarget::kInPlace;
    t.path = requested;
    return t;
  }
  t.kind = SaveTarget::kRegularFile;
  Result<std::string> final_name = FollowLinks(requested);
  if (!final_name.ok()) return final_name.status();
  t.path = std::move(final_name).value();
  // The rename would replace a file the user has no right to change; ask the kernel
  // whether an open for writing would be allowed instead.
  if (faccessat(AT_FDCWD, t.path.c_str(), W_OK, AT_EACCESS) != 0) {
    return CannotCreate(requested, errno);
  }
  return t;
}

}  // namespace krevona::posix

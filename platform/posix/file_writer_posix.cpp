// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/file_writer.h"

namespace krevona {
namespace {

Status CreateFailed(const std::string& path, int err) {
  return Status::Failure("Unable to create file \"" + path + "\": " + std::strerror(err));
}

Status WriteFailed() { return Status::Failure("Stream write error"); }

// A save through a symbolic link replaces the file the link points to, as writing into
// the link would; the link itself stays.
std::string ResolveLink(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char buf[PATH_MAX];
  if (!realpath(path.c_str(), buf)) return path;  // dangling: the link is replaced
  return buf;
}

bool WriteAllBytes(int fd, std::string_view bytes, int& err) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

class PosixFileWriter final : public FileWriter {
 public:
  Status ReplaceFile(const std::string& requested, std::string_view bytes) override {
    const std::string path = ResolveLink(requested);
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);

    // The temporary file sits next to the target, so the final rename cannot cross file
    // systems. O_EXCL with mode 0666 lets the umask decide the permissions, as for any
    // newly created file.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
      temp = folder + "." + base + ".krevona-" + std::to_string(getpid()) + "-" +
             std::to_string(attempt) + ".tmp";
      fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
      if (fd < 0 && errno != EEXIST) return CreateFailed(requested, errno);
    }
    if (fd < 0) return CreateFailed(requested, EEXIST);

    // An existing file keeps its permissions.
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) fchmod(fd, st.st_mode & 0777);

    int err = 0;
    bool ok = WriteAllBytes(fd, bytes, err);
    if (ok && fsync(fd) != 0) ok = false, err = errno;
    if (close(fd) != 0 && ok) ok = false, err = errno;
    if (!ok) {
      unlink(temp.c_str());
      return WriteFailed();
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
      err = errno;
      unlink(temp.c_str());
      return CreateFailed(requested, err);
    }
    return Status::Success();
  }
};

}  // namespace

FileWriter& SystemFileWriter() {
  static PosixFileWriter writer;
  return writer;
}

}  // namespace krevona

// SPDX-License-Identifier: MIT
// Folder listing with openat/fdopendir/readdir; files opened relative to their folder.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/file_system.h"

namespace krevona {

namespace {

LocalDateTime ToLocal(time_t t) {
  tm parts{};
  localtime_r(&t, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

void Fill(const struct stat& st, FileInfo& info) {
  info.is_folder = S_ISDIR(st.st_mode);
  info.is_regular = S_ISREG(st.st_mode);
  info.size = static_cast<int64_t>(st.st_size);
  info.modified = ToLocal(st.st_mtim.tv_sec);
}

std::atomic<bool> nowait_unsupported{false};

class PosixReader final : public FileReader {
 public:
  explicit PosixReader(int fd) : fd_(fd) {}
  ~PosixReader() override { close(fd_); }
  std::ptrdiff_t Read(void* buf, std::size_t n) override {
    for (;;) {
      const ssize_t got = read(fd_, buf, n);
      if (got >= 0 || errno != EINTR) return got;
    }
  }
  int64_t Size() override {
    struct stat st {};
    return fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
  }
  std::ptrdiff_t ReadCached(void* buf, std::size_t n) override {
#ifdef RWF_NOWAIT
    if (!nowait_unsupported.load(std::memory_order_relaxed)) {
      iovec part{buf, n};
      for (;;) {
        // Offset -1: from the file position, as read() does.
        const ssize_t got = preadv2(fd_, &part, 1, -1, RWF_NOWAIT);
        if (got >= 0) return got;
        if (errno == EAGAIN) return kNotCached;
        if (errno != EINTR) break;
      }
      // A file system or kernel without the flag: plain reads from now on.
      if (errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL) {
        nowait_unsupported.store(true, std::memory_order_relaxed);
      }
    }
#endif
    return Read(buf, n);
  }

 private:
  int fd_;
};

class PosixFolder final : public Folder {
 public:
  PosixFolder(DIR* dir, FolderId id) : dir_(dir), fd_(dirfd(dir)), id_(id) {}
  ~PosixFolder() override { closedir(dir_); }

  bool Next(DirEntry& entry) override {
    errno = 0;
    const dirent* d = readdir(dir_);
    if (!d) return false;
    entry.name = d->d_name;
    switch (d->d_type) {
      case DT_DIR: entry.kind = EntryKind::kFolder; break;
      case DT_REG: entry.kind = EntryKind::kFile; break;
      case DT_LNK: entry.kind = EntryKind::kLink; break;
      case DT_UNKNOWN: entry.kind = EntryKind::kUnknown; break;
      default: entry.kind = EntryKind::kOther; break;
    }
    return true;
  }

  bool Stat(std::string_view name, FileInfo& info) override {
    const std::string z(name);
    struct stat st {};
    if (fstatat(fd_, z.c_str(), &st, 0) == 0) {
      Fill(st, info);
      return true;
    }
    // A dangling link is still an entry of the folder: describe the link itself.
    if (fstatat(fd_, z.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      Fill(st, info);
      return true;
    }
    return false;
  }

  std::unique_ptr<Folder> OpenSub(std::string_view name, OpenFailure& failure) override {
    const std::string z(name);
    return Open(openat(fd_, z.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY), failure);
  }

  Result<std::unique_ptr<FileReader>> OpenFile(std::string_view name) override {
    const std::string z(name);
    const int fd = openat(fd_, z.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return Status::Failure(std::strerror(errno));
    return std::unique_ptr<FileReader>(std::make_unique<PosixReader>(fd));
  }

  FolderId Id() const override { return id_; }

  // Takes the descriptor an open gave (negative on failure, errno telling why).
  static std::unique_ptr<Folder> Open(int fd, OpenFailure& failure) {
    if (fd < 0) return Failed(failure);
    struct stat st {};
    if (fstat(fd, &st) != 0) {
      const int error = errno;
      close(fd);
      errno = error;
      return Failed(failure);
    }
    DIR* dir = fdopendir(fd);
    if (!dir) {
      const int error = errno;
      close(fd);
      errno = error;
      return Failed(failure);
    }
    return std::make_unique<PosixFolder>(
        dir, FolderId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)});
  }

 private:
  static std::unique_ptr<Folder> Failed(OpenFailure& failure) {
    const int error = errno;
    failure.out_of_resources = error == EMFILE || error == ENFILE || error == ENOMEM;
    failure.reason = failure.out_of_resources ? std::strerror(error) : "";
    return nullptr;
  }

  DIR* dir_;
  int fd_;
  FolderId id_;
};

int OpenFolderFd(const std::string& path) {
  const char* p = path.empty() ? "/" : path.c_str();
  return open(p, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
}

class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<Folder> OpenFolder(const std::string& path, OpenFailure& failure) override {
    return PosixFolder::Open(OpenFolderFd(path), failure);
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

std::size_t OpenHandleLimit() {
  constexpr rlim_t kCap = rlim_t{1} << 20;
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kCap;
  return static_cast<std::size_t>(std::min(limit.rlim_cur, kCap));
}

std::string FolderOpenError(const std::string& path) {
  const int fd = OpenFolderFd(path);
  if (fd < 0) return std::strerror(errno);
  close(fd);
  return {};
}

}  // namespace krevona

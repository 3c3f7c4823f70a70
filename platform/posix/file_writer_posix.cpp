// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>
#include <string>

#include "platform/file_writer.h"
#include "platform/posix/save_target_posix.h"
#include "platform/terminal.h"

namespace krevona {
namespace {

using posix::SaveTarget;

Status WriteFailed() { return Status::Failure("Stream write error"); }

// A reader that goes away while we write into its FIFO or socket must end the save with
// EPIPE, not end the whole program with SIGPIPE. The signal is held back on this
// thread while the save writes, and one raised meanwhile is taken before letting go.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigset_t pipe_only;
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    sigpending(&pending_before_);
    pthread_sigmask(SIG_BLOCK, &pipe_only, &old_);
  }
  ~SigpipeHeld() {
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE) && !sigismember(&pending_before_, SIGPIPE)) {
      sigset_t pipe_only;
      sigemptyset(&pipe_only);
      sigaddset(&pipe_only, SIGPIPE);
      const timespec no_wait{0, 0};
      sigtimedwait(&pipe_only, nullptr, &no_wait);
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t old_;
  sigset_t pending_before_;
};

// Abandoning a save for a signal: the caller learns only that it did not happen.
Status SaveInterrupted() { return Status::Failure("The save was interrupted"); }

// While a regular file is replaced, the signals that end a process (Ctrl-C, SIGTERM,
// SIGHUP, SIGQUIT) and SIGXFSZ are held back on this thread, from the creation of the
// temporary file to its rename or removal, so none can end the process with the temporary
// file left behind. One of the first four that arrives meanwhile, or Ctrl-C or SIGTERM
// caught by the command line's handler (Interrupted) before the rename, abandons the save;
// when the hold ends it takes its course: the handler runs, or the default action ends the
// process, with nothing left. A SIGXFSZ (the file passed the size limit, ulimit -f) is
// taken here: the write failed with EFBIG, which is the save's error.
class SaveSignalsHeld {
 public:
  SaveSignalsHeld() {
    sigemptyset(&held_);
    for (const int s : kEnding) sigaddset(&held_, s);
    sigaddset(&held_, SIGXFSZ);
    sigpending(&pending_before_);
    pthread_sigmask(SIG_BLOCK, &held_, &old_);
  }
  ~SaveSignalsHeld() {
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGXFSZ) && !sigismember(&pending_before_, SIGXFSZ)) {
      sigset_t size_only;
      sigemptyset(&size_only);
      sigaddset(&size_only, SIGXFSZ);
      const timespec no_wait{0, 0};
      sigtimedwait(&size_only, nullptr, &no_wait);
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SaveSignalsHeld(const SaveSignalsHeld&) = delete;
  SaveSignalsHeld& operator=(const SaveSignalsHeld&) = delete;

  // Whether the save should be given up: a process-ending signal is waiting, or the
  // command line's handler has seen Ctrl-C or SIGTERM.
  static bool Interrupts() {
    if (Interrupted()) return true;
    sigset_t pending;
    sigpending(&pending);
    return std::ranges::any_of(kEnding, [&](int s) { return sigismember(&pending, s) == 1; });
  }

 private:
  static constexpr int kEnding[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
  sigset_t held_;
  sigset_t old_;
  sigset_t pending_before_;
};

Status WriteAllBytes(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return WriteFailed();
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return Status::Success();
}

// A named socket cannot be opened; a stream connection to it takes the bytes instead.
int ConnectToSocket(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(addr.sun_path, path.data(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    const int err = errno;
    close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

Status WriteInPlace(const std::string& requested, const SaveTarget& target,
                    std::string_view bytes) {
  SigpipeHeld held;
  if (target.kind == SaveTarget::kOwnStream) return WriteAllBytes(target.fd, bytes);
  // No O_TRUNC: a FIFO or device has nothing to cut, and it must not be made a new file.
  const int fd = S_ISSOCK(target.st.st_mode)
                     ? ConnectToSocket(target.path)
                     : open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return posix::CannotCreate(requested, errno);
  Status written = WriteAllBytes(fd, bytes);
  if (close(fd) != 0 && written.ok()) written = WriteFailed();
  return written;
}

// A fixed-length name, so that any name the target may have leaves room for it.
std::string TemporaryName() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::mt19937_64 random(std::random_device{}() ^ getpid());
  std::string name = ".krevona-";
  for (int i = 0; i < 10; ++i) name += kChars[random() % (sizeof kChars - 1)];
  return name + ".tmp";
}

// An existing file keeps its owner and group where this process may set them (root may
// set both, a member of the group the group), then its permission bits; the order
// matters because a change of owner clears the set-id bits.
void CopyOwnerAndMode(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    (void)!fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  fchmod(fd, old.st_mode & 07777);
}

Status ReplaceRegular(const std::string& requested, const SaveTarget& target,
                      std::string_view bytes) {
  const std::string folder = posix::FolderOf(target.path);
  const std::string prefix = folder == "/" ? "/" : folder + "/";
  const SaveSignalsHeld held;
  if (SaveSignalsHeld::Interrupts()) return SaveInterrupted();
  // The temporary file sits next to the target, so the final rename cannot cross file
  // systems. O_EXCL with mode 0666 lets the umask decide the permissions of a new file.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = prefix + TemporaryName();
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) return posix::CannotCreate(requested, errno);
  }
  if (fd < 0) return posix::CannotCreate(requested, EEXIST);
  if (target.kind == SaveTarget::kRegularFile) CopyOwnerAndMode(fd, target.st);

  Status written = WriteAllBytes(fd, bytes);
  if (written.ok() && fsync(fd) != 0) written = WriteFailed();
  if (close(fd) != 0 && written.ok()) written = WriteFailed();
  if (written.ok() && SaveSignalsHeld::Interrupts()) written = SaveInterrupted();
  if (!written.ok()) {
    unlink(temp.c_str());
    return written;
  }
  if (rename(temp.c_str(), target.path.c_str()) != 0) {
    const int err = errno;
    unlink(temp.c_str());
    return posix::CannotCreate(requested, err);
  }
  // The rename itself lasts a crash only once the folder is on disk too.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return Status::Success();
}

class PosixFileWriter final : public FileWriter {
 public:
  Status ReplaceFile(const std::string& path, std::string_view bytes) override {
    const Result<SaveTarget> located = posix::LocateSaveTarget(path);
    if (!located.ok()) return located.status();
    const SaveTarget& target = *located;
    switch (target.kind) {
      case SaveTarget::kInPlace:
      case SaveTarget::kOwnStream: return WriteInPlace(path, target, bytes);
      case SaveTarget::kNewFile:
      case SaveTarget::kRegularFile: break;
    }
    return ReplaceRegular(path, target, bytes);
  }

  Status CheckTarget(const std::string& path) override {
    const Result<SaveTarget> located = posix::LocateSaveTarget(path);
    if (!located.ok()) return located.status();
    const SaveTarget& target = *located;
    if (target.kind == SaveTarget::kNewFile || target.kind == SaveTarget::kRegularFile) {
      // The temporary file is created in the target's folder.
      const std::string folder = posix::FolderOf(target.path);
      if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return posix::CannotCreate(path, errno);
      }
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

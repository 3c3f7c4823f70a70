// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Folder listing with openat and getdents64 on Linux (readdir elsewhere); files opened
// relative to their folder.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iterator>
#include <mutex>
#include <utility>

#include "platform/file_system.h"
#include "platform/posix/io_ring_linux.h"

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

// Whether a read without waiting that gave `got` of n bytes may have stopped before the
// end of the file. Such a read stops at the first page that is not in memory, so a
// count that is not a whole number of pages (or none) met the end; a whole number of
// pages may be either, and the rest is read by waiting for it.
bool MayEndEarly(std::ptrdiff_t got, std::size_t n) {
  static const auto page = static_cast<std::ptrdiff_t>(sysconf(_SC_PAGESIZE));
  return got > 0 && static_cast<std::size_t>(got) < n && page > 0 && got % page == 0;
}
std::atomic<bool> batched_reads_allowed{true};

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
        if (got >= 0) return MayEndEarly(got, n) ? got + ReadOn(buf, got, n) : got;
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
  bool Skip(int64_t n) override { return lseek(fd_, static_cast<off_t>(n), SEEK_CUR) >= 0; }

 private:
  // The rest of a block after a read without waiting that took `got` of its n bytes: the
  // bytes read by waiting for them, 0 at the end of the file or on an error.
  std::ptrdiff_t ReadOn(void* buf, std::ptrdiff_t got, std::size_t n) {
    std::ptrdiff_t more = 0;
    while (static_cast<std::size_t>(got + more) < n) {
      const std::ptrdiff_t next = Read(static_cast<unsigned char*>(buf) + got + more,
                                       n - static_cast<std::size_t>(got + more));
      if (next <= 0) break;
      more += next;
    }
    return more;
  }

  int fd_;
};

EntryKind KindOf(unsigned char d_type) {
  switch (d_type) {
    case DT_DIR: return EntryKind::kFolder;
    case DT_REG: return EntryKind::kFile;
    case DT_LNK: return EntryKind::kLink;
    case DT_UNKNOWN: return EntryKind::kUnknown;
    default: return EntryKind::kOther;
  }
}

#ifdef __linux__
// The listing buffers of folders closed lately, for the next folders to list: a search
// lists thousands of small folders a second on several threads, and a fresh 32 KB block
// from malloc for each cost a tenth of a name search's user time. A few are kept; the
// rest go back to malloc.
class ListingBuffers {
 public:
  static constexpr std::size_t kBlock = 32768;

  static unsigned char* Take() {
    {
      std::lock_guard lock(mu_);
      if (kept_ > 0) return spare_[--kept_];
    }
    return new unsigned char[kBlock];
  }
  static void Give(unsigned char* buffer) {
    {
      std::lock_guard lock(mu_);
      if (kept_ < kMostKept) {
        spare_[kept_++] = buffer;
        return;
      }
    }
    delete[] buffer;
  }

 private:
  static constexpr std::size_t kMostKept = 16;
  static inline std::mutex mu_;
  static inline unsigned char* spare_[kMostKept] = {};
  static inline std::size_t kept_ = 0;
};

// The entries of an open folder, read in blocks straight from the kernel: a folder
// costs its open, the stat for its identity, the reads and the close. (fdopendir adds
// a stat and two fcntl calls per folder, a third of the system calls of a name search.)
class EntryStream {
 public:
  explicit EntryStream(int fd) : fd_(fd) {}
  ~EntryStream() {
    if (buffer_) ListingBuffers::Give(buffer_);
  }
  EntryStream(const EntryStream&) = delete;
  EntryStream& operator=(const EntryStream&) = delete;

  // The next entry, or nullptr at the end or on a read error.
  const dirent64* Next() {
    if (at_ >= filled_) {
      if (done_) return nullptr;
      if (!buffer_) buffer_ = ListingBuffers::Take();
      ssize_t got;
      do {
        got = getdents64(fd_, buffer_, ListingBuffers::kBlock);
      } while (got < 0 && errno == EINTR);
      if (got <= 0) {
        // The buffer goes back at once: a folder stays open while its subfolders are
        // walked, long after its last entry was read.
        done_ = true;
        ListingBuffers::Give(std::exchange(buffer_, nullptr));
        return nullptr;
      }
      filled_ = static_cast<std::size_t>(got);
      at_ = 0;
    }
    const auto* d = reinterpret_cast<const dirent64*>(buffer_ + at_);
    at_ += d->d_reclen;
    return d;
  }

 private:
  int fd_;
  unsigned char* buffer_ = nullptr;  // taken on the first read: a folder opened only to
                                     // reach its files needs none
  std::size_t filled_ = 0, at_ = 0;
  bool done_ = false;
};
#else
// The entries of an open folder through readdir; the stream is made on the first read.
class EntryStream {
 public:
  explicit EntryStream(int fd) : fd_(fd) {}
  ~EntryStream() {
    if (dir_) closedir(dir_);  // closes the copy of the folder's descriptor
  }
  const dirent* Next() {
    if (!dir_) {
      const int copy = dup(fd_);
      if (copy < 0) return nullptr;
      dir_ = fdopendir(copy);
      if (!dir_) {
        close(copy);
        return nullptr;
      }
    }
    return readdir(dir_);
  }

 private:
  int fd_;
  DIR* dir_ = nullptr;
};
#endif

#ifdef __linux__
bool ReadsShortOnlyAtEnd(int fd, uint64_t device);
bool ShortOnlyAtEnd(const struct statfs& fs);
#endif

class PosixFolder final : public Folder {
 public:
  PosixFolder(int fd, FolderId id) : fd_(fd), entries_(fd), id_(id) {}
  ~PosixFolder() override { close(fd_); }

  bool Next(DirEntry& entry) override {
    const auto* d = entries_.Next();
    if (!d) return false;
    entry.name = d->d_name;
    entry.kind = KindOf(d->d_type);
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

  Result<std::unique_ptr<Folder>> OpenSub(std::string_view name) override {
    const std::string z(name);
    return Open(openat(fd_, z.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY), z);
  }

  Result<std::unique_ptr<FileReader>> OpenFile(std::string_view name) override {
    const std::string z(name);
    const int fd = openat(fd_, z.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return Failed(errno, z);
    return std::unique_ptr<FileReader>(std::make_unique<PosixReader>(fd));
  }

  FolderId Id() const override { return id_; }

#ifdef __linux__
  bool BatchesFirstBlocks() override {
    if (local_ < 0) local_ = ReadsShortOnlyAtEnd(fd_, id_.device) ? 1 : 0;
    return local_ == 1 && batched_reads_allowed.load(std::memory_order_relaxed) &&
           IoRing::ForThisThread() != nullptr;
  }
  void ReadFirstBlocks(FirstBlock* files, std::size_t count, bool only_cached) override;
  // The answers of a batch that ReadFirstBlocks queued, files and names from its first.
  static void TakeFirstBlocks(IoRing& ring, FirstBlock* files, const std::string* names);
  void StatMany(const std::string_view* names, std::size_t count, FileInfo* infos,
                bool* found) override;
#endif

  // Takes the descriptor an open of path gave (negative on failure, errno telling why).
  static Result<std::unique_ptr<Folder>> Open(int fd, const std::string& path) {
    if (fd < 0) return Failed(errno, path);
    struct stat st {};
    if (fstat(fd, &st) != 0) {
      const int error = errno;
      close(fd);
      return Failed(error, path);
    }
    return std::unique_ptr<Folder>(std::make_unique<PosixFolder>(
        fd, FolderId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)}));
  }

 private:
  // Running out of handles or memory is told apart from a folder or file that cannot be
  // opened.
  static Status Failed(int error, const std::string& path) {
    if (error == EMFILE || error == ENFILE || error == ENOMEM) {
      return Status::ResourceExhausted(std::strerror(error), path);
    }
    return Status::Failure(std::strerror(error), path);
  }

  int fd_;
  EntryStream entries_;
  FolderId id_;
  int local_ = -1;  // whether a short read ends a file here: 1 yes, 0 no, -1 not asked yet
};

#ifdef __linux__
// The file systems whose read of a regular file comes back short only at its end (or at
// an error, which the next read reports): the kernel's own local ones. A network or
// user-space file system may return less at any point.
bool ReadsShortOnlyAtEnd(int fd, uint64_t device) {
  // A walk's folders lie mostly on one device: its answer is kept, one a thread.
  thread_local uint64_t last_device = 0;
  thread_local bool last_answer = false;
  thread_local bool known = false;
  if (known && last_device == device) return last_answer;
  struct statfs fs {};
  if (fstatfs(fd, &fs) != 0) return false;
  known = true;
  last_device = device;
  last_answer = ShortOnlyAtEnd(fs);
  return last_answer;
}

bool ShortOnlyAtEnd(const struct statfs& fs) {
  switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 share it
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:  // reads go to one of the local layers below
      return true;
    default: return false;
  }
}

// The stats through the ring, a batch of kStatsAtOnce a call; an entry whose statx fails
// (gone, a dangling link) or leaves out a field is statted by Stat, which tells those apart.
void PosixFolder::StatMany(const std::string_view* names, std::size_t count, FileInfo* infos,
                           bool* found) {
  constexpr std::size_t kStatsAtOnce = 32;
  constexpr std::size_t kFewestForTheRing = 8;
  static_assert(kStatsAtOnce <= IoRing::kEntries);
  constexpr unsigned kWanted = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME;
  IoRing* ring =
      batched_reads_allowed.load(std::memory_order_relaxed) ? IoRing::ForThisThread() : nullptr;
  std::string z[kStatsAtOnce];
  struct statx got[kStatsAtOnce];
  int result[kStatsAtOnce];
  for (std::size_t first = 0; first < count; first += kStatsAtOnce) {
    const std::size_t n = std::min(kStatsAtOnce, count - first);
    for (std::size_t k = 0; k < n; ++k) result[k] = -1;
    // The kernel hands each statx of the ring to a worker thread of its own; for a few
    // entries waking one costs more than the system calls it spares.
    if (ring && n >= kFewestForTheRing) {
      for (std::size_t k = 0; k < n; ++k) {
        z[k].assign(names[first + k]);
        io_uring_sqe* sqe = ring->Queue();
        sqe->opcode = IORING_OP_STATX;
        sqe->fd = fd_;
        sqe->addr = reinterpret_cast<uintptr_t>(z[k].c_str());
        sqe->len = kWanted;
        // As fstatat: links followed, nothing mounted on the way.
        sqe->statx_flags = AT_NO_AUTOMOUNT;
        sqe->off = reinterpret_cast<uintptr_t>(&got[k]);
        sqe->user_data = k;
      }
      if (ring->SubmitAndWait(static_cast<unsigned>(n))) {
        while (const io_uring_cqe* c = ring->Peek()) {
          result[c->user_data] = c->res;
          ring->Pop();
        }
      } else {
        ring = nullptr;
      }
    }
    for (std::size_t k = 0; k < n; ++k) {
      const struct statx& x = got[k];
      if (result[k] != 0 || (x.stx_mask & kWanted) != kWanted) {
        found[first + k] = Stat(names[first + k], infos[first + k]);
        continue;
      }
      FileInfo& info = infos[first + k];
      info.is_folder = S_ISDIR(x.stx_mode);
      info.is_regular = S_ISREG(x.stx_mode);
      info.size = static_cast<int64_t>(x.stx_size);
      info.modified = ToLocal(static_cast<time_t>(x.stx_mtime.tv_sec));
      found[first + k] = true;
    }
  }
}

// One batch: each file's open, read and close are linked, so that the read takes the
// direct descriptor its open made and the close frees it, whatever the read gave. A failed
// open makes its read and close fail on the empty slot, and nothing else.
void QueueFirstBlock(IoRing& ring, int folder_fd, const std::string& name, FirstBlock& f,
                     unsigned slot, bool only_cached) {
  f.open_status = Status::Success();
  f.got = kNotRead;
  io_uring_sqe* open = ring.Queue();
  io_uring_sqe* read = ring.Queue();
  io_uring_sqe* done = ring.Queue();
  open->opcode = IORING_OP_OPENAT;
  open->fd = folder_fd;
  open->addr = reinterpret_cast<uintptr_t>(name.c_str());
  open->open_flags = O_RDONLY | O_NOCTTY | O_NONBLOCK;
  open->file_index = slot + 1;
  open->flags = IOSQE_IO_HARDLINK;
  const uint64_t tag = uint64_t{slot} * 4;
  open->user_data = tag;
  read->opcode = IORING_OP_READ;
  read->fd = static_cast<int>(slot);
  read->addr = reinterpret_cast<uintptr_t>(f.buf);
  read->len = static_cast<unsigned>(f.capacity);
  read->off = 0;
  read->rw_flags = only_cached ? RWF_NOWAIT : 0;
  read->flags = IOSQE_FIXED_FILE | IOSQE_IO_HARDLINK;
  read->user_data = tag + 1;
  done->opcode = IORING_OP_CLOSE;
  done->file_index = slot + 1;
  done->user_data = tag + 2;
}

void PosixFolder::TakeFirstBlocks(IoRing& ring, FirstBlock* files, const std::string* names) {
  while (const io_uring_cqe* c = ring.Peek()) {
    const auto k = static_cast<std::size_t>(c->user_data / 4);
    const int res = c->res;
    FirstBlock& f = files[k];
    switch (c->user_data % 4) {
      case 0:
        // An open the kernel refused as a request (not for the file's sake) is left to
        // the caller's own open.
        if (res < 0 && res != -EINVAL) f.open_status = Failed(-res, names[k]);
        break;
      case 1:
        // The file was opened without waiting, and so was read: a block that may have
        // stopped at a page still on the disk is left to the caller.
        if (res >= 0 && !MayEndEarly(res, f.capacity)) f.got = res;
        break;
      default: break;
    }
    ring.Pop();
  }
}

void PosixFolder::ReadFirstBlocks(FirstBlock* files, std::size_t count, bool only_cached) {
  IoRing* ring = IoRing::ForThisThread();
  if (!ring) {
    Folder::ReadFirstBlocks(files, count, only_cached);
    return;
  }
  std::string names[IoRing::kSlots];
  for (std::size_t first = 0; first < count; first += IoRing::kSlots) {
    const std::size_t n = std::min<std::size_t>(IoRing::kSlots, count - first);
    for (std::size_t k = 0; k < n; ++k) {
      names[k].assign(files[first + k].name);
      QueueFirstBlock(*ring, fd_, names[k], files[first + k], static_cast<unsigned>(k),
                      only_cached);
    }
    if (!ring->SubmitAndWait(static_cast<unsigned>(3 * n))) {
      // The rest is read one by one by the caller.
      Folder::ReadFirstBlocks(files + first, count - first, only_cached);
      return;
    }
    TakeFirstBlocks(*ring, files + first, names);
  }
}
#endif

int OpenFolderFd(const std::string& path) {
  const char* p = path.empty() ? "/" : path.c_str();
  return open(p, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
}

class PosixFileSystem final : public FileSystem {
 public:
  // The time zone is read here, before any walk. Read when the first date is wanted, it
  // would take a handle then, and a walk that holds every handle it planned with would
  // see its dates in UTC.
  PosixFileSystem() { tzset(); }

  Result<std::unique_ptr<Folder>> OpenFolder(const std::string& path) override {
    return PosixFolder::Open(OpenFolderFd(path), path);
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

void AllowBatchedReads(bool allowed) {
  batched_reads_allowed.store(allowed, std::memory_order_relaxed);
}

HandleLimit OpenHandleLimit() {
  constexpr rlim_t kCap = rlim_t{1} << 20;
  rlimit limit{};
  HandleLimit out;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    out.limit = kCap;
  } else {
    out.limit = static_cast<std::size_t>(std::min(limit.rlim_cur, kCap));
  }
  // A new descriptor always takes a number below the limit, so the free ones are the
  // numbers below it that are not open. poll tells them apart in one call per block
  // (POLLNVAL: not open); past the first 65536 numbers they are taken to be free.
  const std::size_t checked = std::min<std::size_t>(out.limit, std::size_t{1} << 16);
  std::size_t open_now = 0;
  pollfd block[256];
  for (std::size_t first = 0; first < checked;) {
    const std::size_t n = std::min(checked - first, std::size(block));
    for (std::size_t k = 0; k < n; ++k) block[k] = {static_cast<int>(first + k), 0, 0};
    int ready;
    do {
      ready = poll(block, n, 0);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) return {out.limit, out.limit};  // cannot tell: plan with the limit
    for (std::size_t k = 0; k < n; ++k) open_now += (block[k].revents & POLLNVAL) == 0;
    first += n;
  }
  out.free = out.limit - open_now;
  return out;
}

Status CheckFolderOpens(const std::string& path) {
  const int fd = OpenFolderFd(path);
  if (fd < 0) return Status::Failure(std::strerror(errno), path);
  close(fd);
  return Status::Success();
}

}  // namespace krevona

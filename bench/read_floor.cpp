// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The floor under a one-thread content search: what the system calls alone cost, per
// file, and what a copy of every byte read costs, with nothing searched. Linux only.
//
// The finder's own batched reads (a folder's first blocks through the kernel's
// submission ring, 16 files a call) are timed beside the plain system calls.
//
// Usage: read_floor TREE [ROUNDS]
// The files are listed first (not timed); then each way of reading them all is timed
// ROUNDS times (default 3) and its best round printed.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"

namespace {

constexpr std::size_t kBlock = 40960;

struct FolderFiles {
  std::string path;
  std::vector<std::string> files;
};

// Every folder below root with its regular files, depth first.
void List(const std::string& path, std::vector<FolderFiles>& out) {
  DIR* dir = opendir(path.c_str());
  if (!dir) return;
  FolderFiles here{path, {}};
  std::vector<std::string> subs;
  while (const dirent* d = readdir(dir)) {
    const std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    if (d->d_type == DT_DIR) {
      std::string sub = path;
      sub += '/';
      sub += name;
      subs.push_back(std::move(sub));
    }
    if (d->d_type == DT_REG) here.files.push_back(name);
  }
  closedir(dir);
  out.push_back(std::move(here));
  for (const std::string& s : subs) List(s, out);
}

// Reads an open file from its start until a read comes back short.
std::size_t ReadAll(int fd, unsigned char* buf) {
  std::size_t total = 0;
  for (;;) {
    const ssize_t got = read(fd, buf, kBlock);
    if (got <= 0) return total;
    total += static_cast<std::size_t>(got);
    if (static_cast<std::size_t>(got) < kBlock) return total;
  }
}

struct Mode {
  const char* what;
  std::function<void()> work;
  double best_ms = 1e300;
};

// Times every mode once a round, the modes in turn, so that a change in the machine's
// load falls on all of them alike; keeps each one's best round.
void TimeRounds(std::vector<Mode>& modes, int rounds) {
  for (int r = 0; r < rounds; ++r) {
    for (Mode& m : modes) {
      const auto start = std::chrono::steady_clock::now();
      m.work();
      const auto end = std::chrono::steady_clock::now();
      m.best_ms =
          std::min(m.best_ms, std::chrono::duration<double, std::milli>(end - start).count());
    }
  }
}

// Runs per_file on every file with its folder's descriptor open.
void EachFile(const std::vector<FolderFiles>& folders,
              const std::function<void(int, const char*)>& per_file) {
  for (const FolderFiles& f : folders) {
    const int dfd = open(f.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) continue;
    for (const std::string& name : f.files) per_file(dfd, name.c_str());
    close(dfd);
  }
}

}  // namespace

// The ways of reading the tree that are timed; sink takes a byte of each result so that
// no work is optimised away.
struct Floor {
  const std::vector<FolderFiles>& folders;
  std::size_t bytes;
  unsigned char* buf;
  const unsigned char* source;  // kSource bytes
  unsigned char sink = 0;

  // The copy the kernel makes from its cache into the read buffer, done by memcpy from a
  // source too large for the processor's caches.
  static constexpr std::size_t kSource = std::size_t{64} << 20;

  void List() {
    for (const FolderFiles& f : folders) {
      DIR* dir = opendir(f.path.c_str());
      if (!dir) continue;
      while (const dirent* d = readdir(dir)) sink ^= static_cast<unsigned char>(d->d_name[0]);
      closedir(dir);
    }
  }
  // The listing split over `threads` threads, each taking the next folder: open,
  // getdents64 into a 32 KB buffer until it is empty, close.
  void ListOnThreads(unsigned threads) {
    std::atomic<std::size_t> next{0};
    std::atomic<unsigned> bytes_seen{0};
    auto work = [&] {
      constexpr std::size_t kDents = 32768;
      auto dents = std::make_unique_for_overwrite<unsigned char[]>(kDents);
      unsigned seen = 0;
      for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < folders.size();) {
        const int dfd = open(folders[i].path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd < 0) continue;
        for (long got; (got = syscall(SYS_getdents64, dfd, dents.get(), kDents)) > 0;) {
          seen += static_cast<unsigned>(got);
        }
        close(dfd);
      }
      bytes_seen.fetch_add(seen, std::memory_order_relaxed);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    sink ^= static_cast<unsigned char>(bytes_seen.load());
  }
  void StatOnly() {
    EachFile(folders, [&](int dfd, const char* name) {
      struct stat st {};
      if (fstatat(dfd, name, &st, 0) == 0) sink ^= static_cast<unsigned char>(st.st_size);
    });
  }
  void OpenClose() {
    EachFile(folders, [&](int dfd, const char* name) {
      const int fd = openat(dfd, name, O_RDONLY | O_CLOEXEC);
      if (fd >= 0) close(fd);
    });
  }
  void OpenReadClose(bool stat_first) {
    EachFile(folders, [&](int dfd, const char* name) {
      struct stat st {};
      if (stat_first && fstatat(dfd, name, &st, 0) != 0) return;
      const int fd = openat(dfd, name, O_RDONLY | O_CLOEXEC);
      if (fd < 0) return;
      sink ^= static_cast<unsigned char>(ReadAll(fd, buf));
      close(fd);
    });
  }
  // A file the batch did not read whole, read plainly from where the batch stopped.
  std::size_t ReadRest(const FolderFiles& f, std::size_t file, std::ptrdiff_t got) const {
    const int dfd = open(f.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int fd = openat(dfd, f.files[file].c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t total = 0;
    if (fd >= 0) {
      if (got > 0) lseek(fd, got, SEEK_SET);
      total = ReadAll(fd, buf);
      close(fd);
    }
    close(dfd);
    return total;
  }
  // The finder's way: each folder's files in batches of 16, their first blocks read by
  // Folder::ReadFirstBlocks; a file that fills its block is read on plainly.
  void Batched() {
    constexpr std::size_t kBatch = 16;
    std::vector<krevona::FirstBlock> batch(kBatch);
    for (const FolderFiles& f : folders) {
      auto opened = krevona::SystemFileSystem().OpenFolder(f.path);
      if (!opened.ok()) continue;
      krevona::Folder& folder = **opened;
      for (std::size_t first = 0; first < f.files.size(); first += kBatch) {
        const std::size_t n = std::min(kBatch, f.files.size() - first);
        for (std::size_t k = 0; k < n; ++k) {
          batch[k] = {};
          batch[k].name = f.files[first + k];
          batch[k].buf = buf + k * kBlock;
          batch[k].capacity = kBlock;
        }
        folder.ReadFirstBlocks(batch.data(), n, false);
        for (std::size_t k = 0; k < n; ++k) {
          const bool whole =
              batch[k].got >= 0 && batch[k].got < static_cast<std::ptrdiff_t>(kBlock);
          sink ^= static_cast<unsigned char>(whole ? batch[k].got
                                                   : ReadRest(f, first + k, batch[k].got));
        }
      }
    }
  }
  void Copy() {
    std::size_t at = 0;
    for (std::size_t left = bytes; left > 0;) {
      const std::size_t n = std::min({left, kBlock, kSource - at});
      std::memcpy(buf, source + at, n);
      sink ^= buf[n - 1];
      left -= n;
      at = at + n == kSource ? 0 : at + n;
    }
  }
};

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: read_floor TREE [ROUNDS]\n");
    return 2;
  }
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  std::vector<FolderFiles> folders;
  List(argv[1], folders);
  std::size_t files = 0;
  for (const FolderFiles& f : folders) files += f.files.size();
  auto buf = std::make_unique<unsigned char[]>(16 * kBlock);
  std::size_t bytes = 0;
  // A first pass counts the bytes and warms the cache.
  EachFile(folders, [&](int dfd, const char* name) {
    const int fd = openat(dfd, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    bytes += ReadAll(fd, buf.get());
    close(fd);
  });
  std::printf(
      "%zu folders, %zu files, %.1f MB; best of %d rounds, one thread but where a row says "
      "otherwise\n",
      folders.size(), files, static_cast<double>(bytes) / 1e6, rounds);

  auto source = std::make_unique<unsigned char[]>(Floor::kSource);
  std::memset(source.get(), 1, Floor::kSource);
  Floor ways{folders, bytes, buf.get(), source.get()};
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<Mode> modes = {
      {"list the folders (getdents)", [&] { ways.List(); }},
      {"list the folders, a thread for each core", [&] { ways.ListOnThreads(cores); }},
      {"fstatat", [&] { ways.StatOnly(); }},
      {"openat + close", [&] { ways.OpenClose(); }},
      {"openat + read to a short read + close", [&] { ways.OpenReadClose(false); }},
      {"fstatat + openat + read + close", [&] { ways.OpenReadClose(true); }},
      {"first blocks in batches of 16 (io_uring)", [&] { ways.Batched(); }},
      {"memcpy of every byte read", [&] { ways.Copy(); }},
  };

  TimeRounds(modes, rounds);
  for (const Mode& m : modes) {
    std::printf("%-40s %8.1f ms  %6.2f us a file\n", m.what, m.best_ms,
                m.best_ms * 1000.0 / static_cast<double>(files ? files : 1));
  }
  // Keeps the work from being optimised away.
  volatile unsigned char kept = ways.sink;
  static_cast<void>(kept);
  return 0;
}

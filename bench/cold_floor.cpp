// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The floor under a content search on a cold cache: every file of a tree read whole by
// many threads at once, nothing searched, after the page cache was dropped. Linux only;
// dropping the cache needs root and slows everything else on the machine for a while.
//
// Usage: cold_floor TREE [THREADS...]   (default: 8 32 128)
// The files are listed first (not timed); each thread count is timed once, the cache
// dropped before it.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kBlock = 40960;

// Every regular file below path, depth first.
void List(const std::string& path, std::vector<std::string>& out) {
  DIR* dir = opendir(path.c_str());
  if (!dir) return;
  std::vector<std::string> subs;
  while (const dirent* d = readdir(dir)) {
    const std::string name = d->d_name;
    if (name == "." || name == ".." || (d->d_type != DT_DIR && d->d_type != DT_REG)) continue;
    std::string full = path;
    full += '/';
    full += name;
    (d->d_type == DT_DIR ? subs : out).push_back(std::move(full));
  }
  closedir(dir);
  for (const std::string& s : subs) List(s, out);
}

bool DropCache() {
  sync();
  const int fd = open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = write(fd, "3", 1) == 1;
  close(fd);
  return written;
}

// Reads every file whole with `threads` threads taking the files in turn; the bytes read.
std::size_t ReadAll(const std::vector<std::string>& files, int threads) {
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> bytes{0};
  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      auto buf = std::make_unique<unsigned char[]>(kBlock);
      std::size_t mine = 0;
      for (std::size_t i = next++; i < files.size(); i = next++) {
        const int fd = open(files[i].c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        for (ssize_t got; (got = read(fd, buf.get(), kBlock)) > 0;) {
          mine += static_cast<std::size_t>(got);
        }
        close(fd);
      }
      bytes += mine;
    });
  }
  for (std::thread& t : pool) t.join();
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: cold_floor TREE [THREADS...]\n");
    return 2;
  }
  std::vector<int> counts;
  for (int i = 2; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {8, 32, 128};
  std::vector<std::string> files;
  List(argv[1], files);
  for (const int threads : counts) {
    if (threads < 1) continue;
    if (!DropCache()) {
      std::fprintf(stderr, "cold_floor: cannot drop the page cache (run as root)\n");
      return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::size_t bytes = ReadAll(files, threads);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu files, %.1f MB, %3d threads: %8.1f ms\n", files.size(),
                static_cast<double>(bytes) / 1e6, threads, ms);
  }
  return 0;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The header sort of the result table alone, without a window or a file tree.
//
//   table_sort [--rows N] [--locale NAME] [--seed N] [--columns NPSDN]
//
// Fills a table with N rows (1,000,000 by default) like those of gen_rows_tree.py: ten
// folders, half of the names non-ASCII ("ångström 01234_5.dat"), half plain ASCII, sizes
// from 1 B to 10 GB, dates over 25 years. Then sorts by Name, Path, Size, Date and Name
// again (or the columns named by their first letters), each on the order the one before
// left, and prints the CPU time of each sort (this thread's) and the peak resident memory
// before and after.
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/memory_use.h"
#include "results/result_table.h"

using namespace krevona;

namespace {

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Pages first touched so far: fresh memory costs a fault per page, which a sort pays in
// CPU time too.
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// This thread's CPU time in the kernel: page faults and the calls that map memory.
double SystemSeconds() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return static_cast<double>(usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_stime.tv_usec) * 1e-6;
}

// A field of /proc/self/status in kB ("VmHWM", "VmRSS").
long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  while (std::getline(in, line)) {
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') {
      return std::strtol(line.c_str() + n + 1, nullptr, 10);
    }
  }
  return 0;
}

void Fill(ResultTable& t, int rows, unsigned seed) {
  static const char* const kWide[] = {"ångström", "über",   "café",   "Ærøskøbing", "naïve",
                                      "Łódź",     "straße", "señor",  "ÉCOLE",      "smörgåsbord",
                                      "Ölfarbe",  "çarşı",  "résumé", "Øre",        "jalapeño"};
  static const char* const kPlain[] = {"angstrom", "uber",   "cafe",    "Report",  "notes",
                                       "alpha",    "budget", "zebra",   "Summary", "draft",
                                       "image",    "photo",  "ARCHIVE", "backup",  "data"};
  static const char* const kExts[] = {".dat", ".txt", ".jpg", ".PDF", ".tar.gz", ".log", ""};
  std::mt19937_64 rng(seed);
  const auto below = [&](uint64_t n) { return rng() % n; };
  const int folders = 10;
  std::string name;
  char digits[32];
  for (int f = 0; f < folders; ++f) {
    std::snprintf(digits, sizeof digits, "%02d", f);
    const std::string folder = f % 2 ? std::string("/bench/folder ") + digits
                                     : std::string("/bench/mappe ") + digits + " \xC3\xBC";
    const int count = rows / folders + (f < rows % folders ? 1 : 0);
    for (int i = 0; i < count; ++i) {
      name = i % 2 ? kWide[below(std::size(kWide))] : kPlain[below(std::size(kPlain))];
      std::snprintf(digits, sizeof digits, " %05d_%d", static_cast<int>(below(100000)), i);
      name += digits;
      name += kExts[below(std::size(kExts))];
      const auto size =
          static_cast<int64_t>(std::pow(10.0, std::uniform_real_distribution<double>(0, 10)(rng)));
      const time_t when = 946684800 + static_cast<time_t>(below(25ull * 365 * 86400));
      tm parts{};
      gmtime_r(&when, &parts);
      const LocalDateTime date{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                               parts.tm_hour,        parts.tm_min,     parts.tm_sec};
      t.AddResultRow({name, folder, size, date});
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int rows = 1000000;
  unsigned seed = 1;
  std::string locale;
  std::string columns = "NPSDN";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    if (opt == "--rows") rows = std::atoi(argv[i + 1]);
    else if (opt == "--seed") seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
    else if (opt == "--locale") locale = argv[i + 1];
    else if (opt == "--columns") columns = argv[i + 1];
    else {
      std::fprintf(stderr,
                   "usage: table_sort [--rows N] [--locale NAME] [--seed N] [--columns NPSD]\n");
      return 2;
    }
  }
  ReturnLargeBlocksOnFree();  // as the window does
  ResultTable table({}, locale);
  Fill(table, rows, seed);
  std::printf("%d rows; VmRSS %.1f MB, peak %.1f MB\n", table.RowCount(),
              static_cast<double>(StatusKb("VmRSS")) / 1024,
              static_cast<double>(StatusKb("VmHWM")) / 1024);
  const char* const kNames[] = {"Name", "Path", "Size", "Date"};
  for (const char letter : columns) {
    const int column = letter == 'P'   ? kPath
                       : letter == 'S' ? kSize
                       : letter == 'D' ? kDate
                                       : kName;
    const double start = ThreadCpuSeconds();
    const long faults_before = MinorFaults();
    const double system_before = SystemSeconds();
    table.SortByColumn(column);
    const double cpu = ThreadCpuSeconds() - start;
    const long faults = MinorFaults() - faults_before;
    const double system = SystemSeconds() - system_before;
    std::printf(
        "sort by %-4s CPU %.3f s (system %.3f s, %ld page faults); VmRSS %.1f MB, peak %.1f MB\n",
        kNames[column], cpu, system, faults, static_cast<double>(StatusKb("VmRSS")) / 1024,
        static_cast<double>(StatusKb("VmHWM")) / 1024);
  }
  // The machine's own pace, for comparing runs: a plain byte sort of the same names as
  // strings, in random order. The two cores of a virtual machine need not run at the
  // same speed, nor one core at the same speed all day.
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(table.RowCount()));
  for (int i = 0; i < table.RowCount(); ++i) names.push_back(table.Text(i, kName));
  std::shuffle(names.begin(), names.end(), std::mt19937_64(seed));
  const double start = ThreadCpuSeconds();
  std::sort(names.begin(), names.end());
  std::printf("reference: std::sort of the names as std::string CPU %.3f s\n",
              ThreadCpuSeconds() - start);
  return 0;
}

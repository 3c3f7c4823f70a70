// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Benchmark harness for the window: drives the real main window (offscreen platform)
// through "Find!" and reports what a user would feel.
//
//   gui_bench speed --find PATH/krevona-find [--runs N] [--name TEXT] [--content TEXT] FOLDER
//       times the window's search of FOLDER against krevona-find on the same criteria
//       (median of N alternating runs) and the longest gap between two passes of the
//       event loop during the window's runs.
//   gui_bench memory [--rows N]
//       fills the window with N rows from a synthetic file system (1000 files per
//       folder) and reports the peak resident memory of the process.
//   gui_bench sort [--find PATH/krevona-find] FOLDER
//       lists FOLDER in the window, reports its resident memory, then clicks each header
//       in turn and reports the time from the click until the grid has been redrawn in
//       the new order (a long table sorts on a worker thread), the CPU the GUI thread and
//       the whole process spent, and the longest gap between two passes of the event
//       loop; with --find also times `krevona-find --sort name`.
//       Accessibility is on, as with a screen reader running.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "app/flat_button.h"
#include "app/main_form.h"
#include "platform/memory_use.h"

using namespace krevona;
using namespace krevona::app;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Runs krevona-find with args (the program first), its output thrown away: the wall
// time it took and the CPU time it used, in seconds.
struct FindTimes {
  double wall = 0;
  double cpu = 0;
};
FindTimes RunFind(std::vector<std::string> args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "gui_bench: cannot start %s\n", argv[0]);
    std::exit(2);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  posix_spawn_file_actions_destroy(&actions);
  auto secs = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return {Seconds(Clock::now() - start), secs(usage.ru_utime) + secs(usage.ru_stime)};
}

// Seconds krevona-find takes for the search.
double TimeFind(const std::string& find, const std::string& name, const std::string& content,
                const std::string& folder) {
  std::vector<std::string> args = {find, "-q"};
  if (!name.empty()) args.insert(args.end(), {"--name", name});
  if (!content.empty()) args.insert(args.end(), {"--content", content});
  args.push_back(folder);
  return RunFind(std::move(args)).wall;
}

// Watches the event loop: a zero timer fires once per pass.
struct GapMeter {
  QTimer timer;
  Clock::time_point last{};
  double longest = 0;
  long long passes = 0;
  bool armed = false;

  GapMeter() {
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      const auto now = Clock::now();
      if (armed) longest = std::max(longest, Seconds(now - last));
      last = now;
      armed = true;
      ++passes;
    });
  }
};

// One window search; returns seconds, accumulates the longest gap.
double TimeWindow(MainForm& form, GapMeter& meter) {
  meter.armed = false;
  meter.timer.start();
  const auto start = Clock::now();
  // The click leaves the handler only when the run is over; the gap from the click to
  // the first pass counts like any other.
  meter.last = start;
  meter.armed = true;
  form.find_button_->click();
  const double seconds = Seconds(Clock::now() - start);
  const auto end = Clock::now();
  meter.longest = std::max(meter.longest, Seconds(end - meter.last));
  meter.timer.stop();
  return seconds;
}

int Speed(const std::vector<std::string>& args) {
  std::string find;
  std::string name;
  std::string content;
  std::string folder;
  int runs = 5;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--find" && i + 1 < args.size()) find = args[++i];
    else if (args[i] == "--runs" && i + 1 < args.size()) runs = std::stoi(args[++i]);
    else if (args[i] == "--name" && i + 1 < args.size()) name = args[++i];
    else if (args[i] == "--content" && i + 1 < args.size()) content = args[++i];
    else folder = args[i];
  }
  if (find.empty() || folder.empty()) {
    std::fprintf(stderr,
                 "usage: gui_bench speed --find KREVONA_FIND [--runs N] [--name TEXT] [--content "
                 "TEXT] FOLDER\n");
    return 2;
  }
  FormServices services;
  MainForm form(std::move(services), {folder});
  form.name_edit_->setText(QString::fromStdString(name));
  form.content_edit_->setText(QString::fromStdString(content));
  form.show();
  QApplication::processEvents();

  GapMeter meter;
  std::vector<double> window_times;
  std::vector<double> find_times;
  TimeWindow(form, meter);  // warm the caches for both
  TimeFind(find, name, content, folder);
  meter.longest = 0;
  for (int i = 0; i < runs; ++i) {
    window_times.push_back(TimeWindow(form, meter));
    find_times.push_back(TimeFind(find, name, content, folder));
  }
  const double w = Median(window_times);
  const double f = Median(find_times);
  std::printf("window search:      %.3f s (median of %d)\n", w, runs);
  std::printf("krevona-find:       %.3f s (median of %d)\n", f, runs);
  std::printf("ratio window/find:  %.3f (goal <= 1.1)\n", f > 0 ? w / f : 0.0);
  std::printf("rows found:         %d\n", form.model().rowCount());
  std::printf("longest event-loop gap: %.1f ms (goal < 50 ms), passes per run: %lld\n",
              meter.longest * 1000, meter.passes / (runs + 1));
  return 0;
}

// A tree that exists only in memory: `folders` folders of `per_folder` files each.
class SyntheticFolder final : public Folder {
 public:
  SyntheticFolder(int index, int folders, int per_folder)
      : index_(index), folders_(folders), per_folder_(per_folder) {}
  bool Next(DirEntry& entry) override {
    const int count = index_ < 0 ? folders_ : per_folder_;
    if (next_ >= count) return false;
    std::snprintf(name_, sizeof name_, index_ < 0 ? "folder-%05d" : "some-file-name-%07d.txt",
                  next_++);
    entry.name = name_;
    entry.kind = index_ < 0 ? EntryKind::kFolder : EntryKind::kFile;
    return true;
  }
  bool Stat(std::string_view /*name*/, FileInfo& info) override {
    info = {};
    info.is_regular = true;
    info.size = 1000 + next_ * 37;
    info.modified = {2024, 5, 17, 13, 45, 22};
    return true;
  }
  Result<std::unique_ptr<Folder>> OpenSub(std::string_view name) override {
    return std::unique_ptr<Folder>(std::make_unique<SyntheticFolder>(
        std::atoi(std::string(name.substr(7)).c_str()), folders_, per_folder_));
  }
  Result<std::unique_ptr<FileReader>> OpenFile(std::string_view /*name*/) override {
    return Status::Failure("no content in a synthetic tree");
  }
  FolderId Id() const override { return {1, static_cast<uint64_t>(index_ + 2)}; }

 private:
  int index_, folders_, per_folder_;
  int next_ = 0;
  char name_[64];
};

class SyntheticFileSystem final : public FileSystem {
 public:
  SyntheticFileSystem(int folders, int per_folder) : folders_(folders), per_folder_(per_folder) {}
  Result<std::unique_ptr<Folder>> OpenFolder(const std::string& /*path*/) override {
    return std::unique_ptr<Folder>(std::make_unique<SyntheticFolder>(-1, folders_, per_folder_));
  }

 private:
  int folders_, per_folder_;
};

int Memory(const std::vector<std::string>& args) {
  int rows = 1000000;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--rows") rows = std::stoi(args[i + 1]);
  }
  const int per_folder = 1000;
  SyntheticFileSystem fs((rows + per_folder - 1) / per_folder, per_folder);
  FormServices services;
  services.file_system = &fs;
  MainForm form(std::move(services), {"/synthetic"});
  form.show();
  QApplication::processEvents();
  const long before = PeakRssKb();
  GapMeter meter;
  const double seconds = TimeWindow(form, meter);
  form.grid_->scrollToBottom();
  QApplication::processEvents();
  std::printf("rows in the window: %d in %.2f s\n", form.model().rowCount(), seconds);
  std::printf("peak memory: %.1f MB (goal < 400 MB); before the run: %.1f MB\n",
              static_cast<double>(PeakRssKb()) / 1024.0, static_cast<double>(before) / 1024.0);
  std::printf("longest event-loop gap: %.1f ms\n", meter.longest * 1000);
  return 0;
}

// The process's resident memory now, from /proc (VmRSS), in kB.
long CurrentRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Counts the paint events of a widget.
struct PaintCounter : QObject {
  long paints = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// Lists FOLDER in the window, clicks each header in turn and reports the time to the
// repaint, the CPU and the longest event-loop gap of each sort, and the memory; with
// --find also times `krevona-find -q --sort name FOLDER`.
int Sort(const std::vector<std::string>& args) {
  std::string find;
  std::string folder;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--find" && i + 1 < args.size()) find = args[++i];
    else folder = args[i];
  }
  if (folder.empty()) {
    std::fprintf(stderr, "usage: gui_bench sort [--find KREVONA_FIND] FOLDER\n");
    return 2;
  }
  // As with a screen reader running: the views then also report to accessibility.
  QAccessible::setActive(true);
  FormServices services;
  MainForm form(std::move(services), {folder});
  form.resize(1000, 700);
  form.show();
  QApplication::processEvents();
  std::printf("VmRSS of the window before the run: %.1f MB\n",
              static_cast<double>(CurrentRssKb()) / 1024.0);
  GapMeter meter;
  const double seconds = TimeWindow(form, meter);
  QApplication::processEvents();
  std::printf("rows in the window: %d, listed in %.2f s\n", form.model().rowCount(), seconds);
  std::printf("VmRSS after the run: %.1f MB (peak %.1f MB)\n",
              static_cast<double>(CurrentRssKb()) / 1024.0,
              static_cast<double>(PeakRssKb()) / 1024.0);

  PaintCounter painted;
  form.grid_->viewport()->installEventFilter(&painted);
  QHeaderView* header = form.grid_->horizontalHeader();
  const char* names[] = {"Name", "Path", "Size", "Date"};
  for (int column : {0, 1, 2, 3, 0}) {
    const double thread_cpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double process_cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    meter.longest = 0;
    meter.timer.start();
    const auto start = Clock::now();
    meter.last = start;
    meter.armed = true;
    // The grid is redrawn after the new order is applied: when the model reports it (a
    // sort on the worker applies it later, from the event loop), the next paint counts.
    long paints_at_apply = -1;
    const QMetaObject::Connection applied =
        QObject::connect(&form.model(), &QAbstractItemModel::layoutChanged,
                         [&] { paints_at_apply = painted.paints; });
    emit header->sectionClicked(column);
    while (form.Sorting() || (paints_at_apply >= 0 && painted.paints == paints_at_apply)) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
    }
    QObject::disconnect(applied);
    const double wall = Seconds(Clock::now() - start);
    meter.longest = std::max(meter.longest, Seconds(Clock::now() - meter.last));
    meter.timer.stop();
    std::printf(
        "sort by %-4s  click to redraw %6.0f ms, GUI thread CPU %6.0f ms, process CPU %6.0f "
        "ms, longest event-loop gap %6.0f ms\n",
        names[column], wall * 1000, (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread_cpu) * 1000,
        (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process_cpu) * 1000, meter.longest * 1000);
  }
  std::printf("VmRSS after the sorts: %.1f MB (peak %.1f MB)\n",
              static_cast<double>(CurrentRssKb()) / 1024.0,
              static_cast<double>(PeakRssKb()) / 1024.0);
  if (!find.empty()) {
    const std::vector<std::string> sorted = {find, "-q", "--sort", "name", folder};
    RunFind(sorted);  // warm the cache
    const auto [wall, cpu] = RunFind(sorted);
    std::printf("krevona-find -q --sort name: %.2f s, CPU %.2f s\n", wall, cpu);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ReturnLargeBlocksOnFree();  // as the window program does
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "speed") return Speed({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "memory") return Memory({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "sort") return Sort({args.begin() + 1, args.end()});
  std::fprintf(stderr, "usage: gui_bench speed|memory|sort ...\n");
  return 2;
}

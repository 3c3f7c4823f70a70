// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// krevona-find: the search engine of Krevona File Finder on the command line.
#include <climits>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "base/version.h"
#include "cli/content_options.h"
#include "cli/exit_codes.h"
#include "cli/options.h"
#include "cli/printer.h"
#include "cli/progress.h"
#include "cli/table_output.h"
#include "cli/terminal_line.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/command_line.h"
#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "platform/locale_info.h"
#include "platform/terminal.h"
#include "platform/threads.h"
#include "search/engine_choice.h"
#include "search/run_control.h"

using namespace krevona;
using namespace krevona::cli;

namespace {

// Messages name paths and arguments; on a terminal they are shown with their control
// characters as '?', so that a file name cannot send commands to it.
std::string Shown(const std::string& message) {
  return IsTerminal(2) ? TerminalLine(message, INT_MAX) : message;
}

// The command line's edge: a failure becomes a line on standard error and exit code 2.
int Fail(const std::string& message) {
  WriteAll(2, "krevona-find: " + Shown(message) + "\n");
  return kError;
}
int Fail(const Status& failure) { return Fail(failure.message()); }

// Running out of memory ends the program with this line, written without allocating.
int OutOfMemory() noexcept {
  try {
    WriteAll(2, "krevona-find: out of memory\n");
  } catch (...) {  // (the Windows console takes UTF-16, which is made on the heap)
  }
  return kError;
}

// What an exception that ends a run tells the user.
std::string ErrorText(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e)) return "out of memory";
  return e.what();
}

// A positive whole number from the environment, at most `most`; 0 when unset or not one.
unsigned long EnvCount(const char* name, unsigned long most) {
  const char* text = std::getenv(name);
  if (!text || *text < '1' || *text > '9') return 0;
  char* end = nullptr;
  const unsigned long n = std::strtoul(text, &end, 10);
  return *end == '\0' && n <= most ? n : 0;
}

// KREVONA_OPEN_FOLDERS bounds the folder handles the walk holds open, and
// KREVONA_LOOK_AHEAD the listing entries a parallel search holds ahead of its walk (and
// 256 bytes for each), for tests that compare the walk under small bounds with the
// default; KREVONA_COLD_READS sets the workers of a parallel search on a cold cache, for
// benchmarks that compare counts; KREVONA_BATCHED_READS=0 reads every file by itself, for
// tests and benchmarks that compare it with the batched reads. The rows never depend on
// any of them.
void ApplyTuning(EngineSetup& setup) {
  if (const char* batched = std::getenv("KREVONA_BATCHED_READS"); batched && *batched == '0') {
    AllowBatchedReads(false);
  }
  if (const unsigned long n = EnvCount("KREVONA_OPEN_FOLDERS", 1000000)) {
    setup.max_open_folders = n;
  }
  if (const unsigned long n = EnvCount("KREVONA_LOOK_AHEAD", 1ul << 24)) {
    setup.limits.max_entries = n;
    setup.limits.max_bytes = static_cast<std::size_t>(n) * 256;
  }
  if (const unsigned long n = EnvCount("KREVONA_COLD_READS", 1024)) {
    setup.limits.cold_reads_in_flight = static_cast<int>(n);
  }
}

int UsageError(const std::string& message) {
  WriteAll(
      2, "krevona-find: " + Shown(message) + "\nTry 'krevona-find --help' for more information.\n");
  return kError;
}
int UsageError(const Status& failure) { return UsageError(failure.message()); }

// The --threads value: a whole number from 1 to kMaxThreads; 0 when it is not one.
constexpr int kMaxThreads = 256;
int ThreadCount(const std::string& text) {
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || n > kMaxThreads) return 0;
    n = n * 10 + (c - '0');
  }
  return n <= kMaxThreads ? n : 0;
}

// --keep-going: each file passed over is a line on standard error, after the rows printed
// before it and with the progress line out of the way.
class SkipReport final : public SkippedFiles {
 public:
  SkipReport(Progress& progress, Printer& printer) : progress_(progress), printer_(printer) {}
  void FileSkipped(const std::string& path, const std::string& reason) override {
    progress_.Erase();
    printer_.Flush();
    WriteAll(2, "krevona-find: " + Shown(path + ": " + reason) + "\n");
    ++count_;
  }
  int64_t count() const { return count_; }

 private:
  Progress& progress_;
  Printer& printer_;
  int64_t count_ = 0;
};

Printer::Form PrintForm(const Options& opt) {
  if (opt.table) return Printer::Form::kTable;
  return opt.print0 ? Printer::Form::kPathsNul : Printer::Form::kPaths;
}

// After a walk that ended or was stopped: the sorted rows, the saved file, the status
// lines and the exit code.
int FinishRun(const Options& opt, const Separators& seps, int64_t elapsed,
              const ChosenSearchEngine& engine, Progress& progress, TableOutput& table_output,
              Printer& printer, const SkipReport& skipped) {
  progress.Erase();
  table_output.PrintSorted();
  // Printed rows go out before the save, so -o /dev/stdout comes after them.
  printer.Flush();
  // Only a search that ran to its end is saved: after Ctrl-C or SIGTERM the file keeps
  // its content, since part of the rows would pass for the whole result. One that comes
  // during the save abandons it (FileWriter::ReplaceFile), and the exit code says so.
  if (!Interrupted()) {
    const Status saved = table_output.Save(SystemFileWriter());
    if (!saved.ok() && !Interrupted()) return Fail(saved);
  }
  if (!opt.quiet) {
    WriteAll(
        2, CompletedText(elapsed, seps.decimal) + "\n" + FoundText(engine.progress().hits) + "\n");
  }
  if (printer.failed()) return Fail("write error on standard output");
  if (Interrupted()) return kInterrupted;
  if (skipped.count() > 0) return kError;
  return engine.progress().hits > 0 ? kFound : kNothingFound;
}

int Main(int argc, char** argv) {
  FitThreadsToAddressLimit();  // before any worker thread starts
  const Result<Options> parsed = ParseOptions(CommandLineArguments(argc, argv));
  if (!parsed.ok()) return UsageError(parsed.status());
  const Options& opt = *parsed;
  if (opt.help) {
    return WriteAll(1, UsageText(DefaultCodePage(), kCommandLineHelp)) ? kFound : kError;
  }
  if (opt.version) {
    const std::string line = "krevona-find " + std::string(ProgramVersion()) + "\n";
    return WriteAll(1, line) ? kFound : kError;
  }
  ContentSetup content;
  if (const Status set_up = SetUpContent(opt, content); !set_up.ok()) return Fail(set_up);
  const std::optional<int> sort_column = opt.sort ? SortColumnByName(*opt.sort) : std::nullopt;
  if (opt.sort && !sort_column) {
    return UsageError("invalid --sort value '" + *opt.sort + "' (name, path, size or date)");
  }

  const int threads = opt.threads ? ThreadCount(*opt.threads) : OnlineCores();
  if (threads == 0) {
    return UsageError("invalid --threads value '" + *opt.threads + "' (1 to " +
                      std::to_string(kMaxThreads) + ")");
  }

  // Too small a handle limit is told before anything else could run into it.
  if (const Status handles = CheckFreeHandles(); !handles.ok()) return Fail(handles);

  const Separators seps = ReadUserSeparators();
  const TickClock& clock = SystemTickClock();

  FixedCriteria criteria;
  criteria.name = opt.name;
  criteria.exclude = opt.exclude;
  criteria.min_size = opt.min_size;
  criteria.max_size = opt.max_size;

  Printer printer(1, PrintForm(opt), seps);
  TableOutput table_output(printer, seps, sort_column, opt.output);
  ResultSink& sink = table_output.active() ? static_cast<ResultSink&>(table_output) : printer;
  Progress progress(clock, &printer, !opt.quiet && IsTerminal(2));
  SkipReport skipped(progress, printer);
  RunControl run(clock);
  StopOnInterrupt(run.stop_flag());

  // What can be known to fail is reported before the walk, not after it. (The window
  // walks a folder it cannot open silently and reports 0 files found.)
  const std::string start_folder = StartFolderFromField(opt.folder);
  if (const Status opens = CheckFolderOpens(start_folder); !opens.ok()) {
    return Fail("cannot open folder \"" + opt.folder + "\": " + opens.message());
  }
  if (const Status output = table_output.CheckOutput(SystemFileWriter()); !output.ok()) {
    return Fail(output);
  }

  EngineSetup setup{SystemFileSystem(), criteria, sink, run, &progress, {}, threads, {}};
  if (content.matcher) {
    setup.make_content = [&search = content.search] {
      return std::make_unique<ContentMatcher>(search);
    };
  }
  if (opt.keep_going) setup.skipped = &skipped;
  ApplyTuning(setup);
  ChosenSearchEngine engine(std::move(setup));
  run.Start();
  try {
    engine.SearchDir(start_folder, opt.subdirs);
  } catch (const std::exception& e) {
    // The rows found before the error are printed; the output file keeps its old
    // content, since a save of part of a run would pass for a complete result.
    progress.Erase();
    table_output.PrintSortedAfterError();
    printer.Flush();
    return Fail(ErrorText(e));
  }
  return FinishRun(opt, seps, run.ElapsedMs(), engine, progress, table_output, printer, skipped);
}

}  // namespace

// Every way out ends with a message and an exit code, running out of memory included,
// wherever it happens (the engine passes on what its worker threads meet).
int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  } catch (const std::exception& e) {
    try {
      return Fail(e.what());
    } catch (...) {
      return OutOfMemory();
    }
  }
}

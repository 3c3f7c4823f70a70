// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Random trees searched under every setting that must not change a result: the
// printed table, the error that ends a run and the exit status are compared byte for
// byte with the first setting's.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fixture_tree.h"
#include "tests/random_tree.h"

namespace krevona {
namespace {

using testing::FixtureTree;
using testing::RunProgram;
using testing::RunResult;
using testing::ShellQuoted;

// The settings compared, every thread count with the default bounds, with the
// smallest (3 open folders; one listing entry ahead, so only the listing the walk waits
// for is read) and with every file opened and read by itself, not in batches; the first
// of each list makes the reference. "" leaves the option out.
// Thread counts make the first list; the one-thread walk is the reference.
const std::vector<std::string> kThreadOptions = {"-j1", "", "-j2", "-j8"};
const std::vector<std::vector<std::string>> kBounds = {
    {}, {"KREVONA_OPEN_FOLDERS=3", "KREVONA_LOOK_AHEAD=1"}, {"KREVONA_BATCHED_READS=0"}};

struct Setting {
  std::string label;
  std::vector<std::string> args;
  std::vector<std::string> env;
};

std::vector<Setting> Settings() {
  std::vector<Setting> settings;
  for (const std::string& threads : kThreadOptions) {
    for (const std::vector<std::string>& bounds : kBounds) {
      Setting s;
      s.label = (threads.empty() ? "default threads" : threads) + ", " +
                (bounds.empty()       ? "default bounds"
                 : bounds.size() == 1 ? "files read one by one"
                                      : "smallest bounds");
      if (!threads.empty()) s.args.push_back(threads);
      s.env = bounds;
      settings.push_back(s);
    }
  }
  return settings;
}

// Name searches and every content mode.
const std::vector<std::vector<std::string>> kSearches = {
    {},
    {"-n", "e"},
    {"-n", "[0-9]", "-x", ".txt"},
    {"--min-size", "1", "--max-size", "50000"},
    {"--no-subdirs"},
    {"-c", "needle"},
    {"-c", "NEEDLE", "-i"},
    {"-c", "needle", "--unicode"},
    {"-c", "nEEdle", "--unicode", "-i"},
    {"-c", "6e656564", "--hex"},
};

// Runs the finder on the trees of one test. As root, files nobody may read would be
// read all the same, so the runs go through runuser as the user nobody when that
// works, with a copy of the finder where nobody can reach it (the build folder may be
// private). One shell script runs a whole batch, so runuser starts once per batch.
class Finder {
 public:
  struct Job {
    std::vector<std::string> search;
    const Setting* setting;
  };

  explicit Finder(const FixtureTree& arena) : arena_(arena) {
    finder_ = arena.Path("krevona-find");
    std::filesystem::copy_file(KREVONA_FIND_BINARY, finder_);
    chmod(finder_.c_str(), 0755);
    chmod(arena.root().c_str(), 0755);
    if (geteuid() != 0) return;
    const RunResult probe = RunProgram({"/bin/sh", "-c", "command -v runuser"});
    if (probe.exit_code != 0) return;
    const std::string runuser = probe.out.substr(0, probe.out.find('\n'));
    const std::vector<std::string> as_nobody = {runuser, "-u", "nobody", "--"};
    std::vector<std::string> check = as_nobody;
    check.insert(check.end(), {finder_, "--version"});
    if (RunProgram(check).exit_code == 0) prefix_ = as_nobody;
  }

  bool as_other_user() const { return !prefix_.empty(); }

  // Runs every job on folder; the results in the jobs' order.
  std::vector<RunResult> Run(const std::vector<Job>& jobs, const std::string& folder) const {
    const std::string out = arena_.Path("out" + std::to_string(++batch_));
    std::filesystem::create_directory(out);
    chmod(out.c_str(), 0777);
    std::string script;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      std::string line = "env";
      for (const std::string& var : jobs[i].setting->env) line += " " + ShellQuoted(var);
      line += " " + ShellQuoted(finder_) + " --table -q";
      for (const std::string& arg : jobs[i].setting->args) line += " " + ShellQuoted(arg);
      for (const std::string& arg : jobs[i].search) line += " " + ShellQuoted(arg);
      const std::string file = ShellQuoted(out + "/" + std::to_string(i));
      line += " " + ShellQuoted(folder);
      line += " >" + file + ".out";
      line += " 2>" + file + ".err";
      line += "; echo $? >" + file + ".rc\n";
      script += line;
    }
    std::vector<std::string> argv = prefix_;
    argv.insert(argv.end(), {"/bin/sh", "-c", script});
    const RunResult shell = RunProgram(argv);
    EXPECT_EQ(shell.exit_code, 0) << shell.err;
    std::vector<RunResult> results(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      const std::string file = out + "/" + std::to_string(i);
      results[i].out = ReadFile(file + ".out");
      results[i].err = ReadFile(file + ".err");
      const std::string rc = ReadFile(file + ".rc");
      results[i].exit_code = rc.empty() ? -1 : std::atoi(rc.c_str());
    }
    return results;
  }

 private:
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  const FixtureTree& arena_;
  std::string finder_;
  std::vector<std::string> prefix_;
  mutable int batch_ = 0;
};

std::string Describe(const std::vector<std::string>& search) {
  std::string text;
  for (const std::string& arg : search) text += (text.empty() ? "" : " ") + arg;
  return text.empty() ? "(every file)" : text;
}

// Seeds 1 to KREVONA_RANDOM_TREES (default 4): the same trees on every run, more of
// them on request.
int TreeCount() {
  const char* text = std::getenv("KREVONA_RANDOM_TREES");
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : 4;
}

TEST(DifferentialWalk, EverySettingGivesTheSameTableAndExit) {
  FixtureTree arena;
  const Finder finder(arena);
  if (geteuid() == 0 && !finder.as_other_user()) {
    std::cerr << "note: runuser as nobody is not available; unreadable files are read\n";
  }
  const std::vector<Setting> settings = Settings();
  for (int seed = 1; seed <= TreeCount(); ++seed) {
    const std::string tree = arena.Path("tree" + std::to_string(seed));
    std::filesystem::create_directory(tree);
    chmod(tree.c_str(), 0755);
    testing::MakeRandomTree(tree, static_cast<uint32_t>(seed));
    std::vector<Finder::Job> jobs;
    for (const std::vector<std::string>& search : kSearches) {
      for (const Setting& setting : settings) jobs.push_back({search, &setting});
    }
    const std::vector<RunResult> results = finder.Run(jobs, tree);
    bool some_rows = false;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      const RunResult& reference = results[i - i % settings.size()];
      const RunResult& other = results[i];
      const std::string where = "tree " + std::to_string(seed) + ", " + Describe(jobs[i].search) +
                                ", " + jobs[i].setting->label + " against " +
                                settings.front().label;
      ASSERT_GE(reference.exit_code, 0) << where;
      ASSERT_LE(reference.exit_code, 2) << where << ": " << reference.err;
      some_rows = some_rows || !reference.out.empty();
      EXPECT_EQ(other.exit_code, reference.exit_code) << where;
      EXPECT_TRUE(other.out == reference.out) << where << ": the tables differ";
      EXPECT_EQ(other.err, reference.err) << where;
    }
    EXPECT_TRUE(some_rows) << "tree " << seed << " gave no rows to compare";
  }
}

}  // namespace
}  // namespace krevona

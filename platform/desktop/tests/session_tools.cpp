// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "session_tools.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace krevona::testing {

namespace {

// Starts and watches the helper programs of the desktop tests and reads back what they left
// behind. RunProgram and Child both start theirs through Spawn, which builds the environment and
// wires the descriptors, and both get an exit code from WaitExit; RunProgram collects output in
// files of a TempDir, while Child keeps pipes open for a running dialogue. Recorder scripts pass
// their arguments on through a file, so WaitForContent comes before Recorded when the script was
// started detached. Setup calls that fail throw, while waits that run out show in the return
// value.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Drops each inherited variable that changes names, then adds those with a value. So a replaced
// variable appears once, and a nullopt one not at all.
std::vector<std::string> ChildEnvironment(const EnvChanges& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (!changes.contains(name)) env.push_back(entry);
  }
  for (const auto& [name, value] : changes)
    if (value) env.push_back(name + "=" + *value);
  return env;
}

// The result points into strings, which must stay alive and unchanged until execve has used it.
// The closing null ends the array as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  p.reserve(strings.size() + 1);
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// Forks and execs; the child's stdin/stdout/stderr become the given descriptors.
int Spawn(std::vector<std::string> argv, const EnvChanges& changes, int in, int out, int err,
          int uid) {
  // Built before the fork: in the child of a threaded process only async-signal-safe calls are
  // allowed, and allocating memory is not one.
  std::vector<std::string> env = ChildEnvironment(changes);
  std::vector<char*> args = Pointers(argv);
  std::vector<char*> envp = Pointers(env);
  const pid_t pid = ::fork();
  if (pid < 0) Fail("fork");
  if (pid == 0) {
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // Groups go first, since after setuid the process no longer has the right to change them. Exit
    // code 126 means this step failed, 127 that execve did; execve does not search PATH, so
    // argv[0] has to be a path.
    if (uid >= 0 && (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(uid)) != 0 ||
                     ::setuid(static_cast<uid_t>(uid)) != 0))
      ::_exit(126);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

// Polls, because waitpid has no timeout of its own. A child past its deadline is killed and then
// reaped, so it ends as signalled and gives -1.
int WaitExit(int pid, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  int status = 0;
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TempDir::TempDir() {
  std::string tmpl = "/tmp/krevona-desktop-XXXXXX";
  if (::mkdtemp(tmpl.data()) == nullptr) Fail("mkdtemp");
  ::chmod(tmpl.c_str(), 0755);
  path_ = tmpl;
}

// The first walk restores the owner's rights, the second removes contents before their folder, as
// a folder must be empty to go. FTW_PHYS keeps both from following links out of the tree.
TempDir::~TempDir() {
  // Tests take rights away from folders; give them back so everything can go.
  ::nftw(
      path_.c_str(),
      [](const char* p, const struct stat* st, int type, FTW*) {
        // A folder a test set to 0555 becomes 0755 here, so its entries can be removed.
        if (type == FTW_D || type == FTW_DNR) ::chmod(p, st->st_mode | 0700);
        return 0;
      },
      16, FTW_PHYS);
  ::nftw(
      path_.c_str(),
      [](const char* p, const struct stat* /*st*/, int /*type*/, FTW* /*ftw*/) {
        ::remove(p);  // what cannot go is left, and the walk goes on
        return 0;
      },
      16, FTW_DEPTH | FTW_PHYS);
}

void MakeFolders(const std::string& path) {
  // Starts at 1 to pass over the root slash: "/a/b" makes "/a", then, with no slash left, the
  // whole "/a/b". A folder that exists already is fine.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) Fail("mkdir " + part);
    if (slash == std::string::npos) break;
  }
}

void WriteFile(const std::string& path, const std::string& content, unsigned mode) {
  MakeFolders(path.substr(0, path.rfind('/')));
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << content;
  f.close();
  // Checked after the close, so that a failure while flushing the last bytes is noticed too.
  if (!f) Fail("write " + path);
  ::chmod(path.c_str(), mode);
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// lstat looks at the link itself, so a dangling link counts as existing.
bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

ProcessResult RunProgram(const std::vector<std::string>& argv, const EnvChanges& env,
                         int timeout_ms, int uid) {
  // Output goes to temporary files, so a chatty child can never block on a full pipe.
  TempDir scratch;
  const std::string out_path = scratch / "out";
  const std::string err_path = scratch / "err";
  const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  // Opened before the child changes user, so that user needs no right to write in the scratch
  // folder.
  const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (in < 0 || out < 0 || err < 0) Fail("open");
  std::vector<std::string> run = argv;
  if (uid >= 0) {
    // The other user may not be able to reach the build tree (a checkout in a folder only
    // its owner may enter), so the program runs from a copy in the scratch folder.
    run[0] = scratch / "program";
    std::ifstream from(argv[0], std::ios::binary);
    // The temporary stream closes at the end of this statement; a program file still open for
    // writing could not be executed.
    std::ofstream(run[0], std::ios::binary) << from.rdbuf();
    if (::chmod(run[0].c_str(), 0755) != 0) Fail("chmod");
  }
  const int pid = Spawn(run, env, in, out, err, uid);
  ::close(in);
  ::close(out);
  ::close(err);
  ProcessResult result;
  result.exit_code = WaitExit(pid, timeout_ms);
  result.out = ReadFile(out_path).value_or("");
  result.err = ReadFile(err_path).value_or("");
  return result;
}

Child::Child(const std::vector<std::string>& argv, const EnvChanges& env) {
  int in[2];
  int out[2];
  // With O_CLOEXEC the child does not inherit the parent's ends. Otherwise it would hold its own
  // stdin open and never see the end of input when in_ is closed.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) Fail("pipe");
  pid_ = Spawn(argv, env, in[0], out[1], 2, -1);
  ::close(in[0]);
  ::close(out[1]);
  in_ = in[1];
  out_ = out[0];
}

Child::~Child() {
  if (in_ >= 0) ::close(in_);
  if (out_ >= 0) ::close(out_);
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

// One read may bring several lines or part of one, so the rest waits in pending_: after "a\nb" the
// call returns "a" and keeps "b". A last line without LF is not returned.
std::optional<std::string> Child::ReadLine(int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (const std::size_t lf = pending_.find('\n'); lf != std::string::npos) {
      std::string line = pending_.substr(0, lf);
      pending_.erase(0, lf + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{out_, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the deadline check, which decides whether to
    // give up.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) return std::nullopt;
    pending_.append(buf, static_cast<std::size_t>(n));
  }
}

int Child::CloseAndWait(int timeout_ms) {
  ::close(in_);
  in_ = -1;
  const int code = WaitExit(pid_, timeout_ms);
  // The process is reaped and its number may be reused, so the destructor must not signal it.
  pid_ = -1;
  return code;
}

void WriteRecorder(const std::string& path, const std::string& record) {
  WriteFile(path, "#!/bin/sh\nprintf '%s\\0' \"$@\" >> '" + record + "'\n", 0755);
}

// Text after the last NUL is an argument still being written and is left out; "a\0b\0" gives "a"
// and "b", and a missing record gives an empty list.
std::vector<std::string> Recorded(const std::string& record) {
  std::vector<std::string> args;
  const std::string text = ReadFile(record).value_or("");
  std::size_t start = 0;
  for (std::size_t nul; (nul = text.find('\0', start)) != std::string::npos; start = nul + 1)
    args.push_back(text.substr(start, nul - start));
  return args;
}

bool WaitForContent(const std::string& path, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && st.st_size > 0) {
      // A recorder may still be writing: give it a moment to finish its line.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d != nullptr && *d != '\0';
}

bool HaveSessionBus() {
  const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return a != nullptr && *a != '\0';
}

std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  // The first match in PATH order wins, as in a shell.
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::string candidate = dir;
    candidate += '/';
    candidate += name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace krevona::testing

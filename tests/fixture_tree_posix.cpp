// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "tests/fixture_tree.h"

namespace krevona::testing {

namespace fs = std::filesystem;

FixtureTree::FixtureTree() : FixtureTree(fs::temp_directory_path().string()) {}

FixtureTree::FixtureTree(const std::string& parent) {
  // mkdtemp writes the six characters it picks over the X's in place, so the text has to be a
  // writable string, and templ holds the real path only after the call.
  std::string templ = (fs::path(parent) / "krevona-test-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  root_ = templ;
}

// The error_code forms keep a failed step from throwing out of the destructor. The walk gives a
// folder mode 0700 before increment() descends into it, so a folder a test left at mode 0000 can
// be opened by the time its entries are needed.
FixtureTree::~FixtureTree() {
  std::error_code ec;
  // Make everything removable again, whatever a test did to the rights.
  for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // is_directory follows links, so without the second test a link to a folder would make chmod
    // change the rights of its target, which may lie outside the tree.
    if (it->is_directory(ec) && !it->is_symlink(ec)) chmod(it->path().c_str(), 0700);
  }
  fs::remove_all(root_, ec);
}

void FixtureTree::Link(const std::string& relative, const std::string& target) const {
  // The target is stored as given and need not exist, which is how a test gets a dangling link.
  fs::create_directories(fs::path(Path(relative)).parent_path());
  fs::create_symlink(target, Path(relative));
}

bool CanMakeLinks() { return true; }

void FixtureTree::Fifo(const std::string& relative) const {
  // mkfifo makes no parent folders, unlike File and Link, so a test creates them first.
  if (mkfifo(Path(relative).c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
}

void FixtureTree::SetMtime(const std::string& relative, int64_t seconds) const {
  // The first entry is the access time, the second the modification time. With AT_SYMLINK_NOFOLLOW
  // a link gets the date itself and its target keeps its own.
  timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
  utimensat(AT_FDCWD, Path(relative).c_str(), times, AT_SYMLINK_NOFOLLOW);
}

std::string SystemReason(Failure failure) {
  switch (failure) {
    case Failure::kNoSuchFile:
    case Failure::kNoSuchFolder: return std::strerror(ENOENT);
    case Failure::kIsAFolder: return std::strerror(EISDIR);
    case Failure::kNotAFolder: return std::strerror(ENOTDIR);
    case Failure::kPermissionDenied: return std::strerror(EACCES);
  }
  return {};
}

void SetEnv(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
}

void UnsetEnv(const std::string& name) { unsetenv(name.c_str()); }

namespace {
std::string ReadAll(int fd) {
  std::string s;
  char buf[65536];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
  return s;
}
}  // namespace

namespace {

// Runs argv (argv[0] a full path) with env added to this process's environment, its
// standard output and error going to temporary files that are read back. start(pid,
// argv, envp, out_fd, err_fd) starts it; false when it could not.
template <typename Start>
RunResult RunCaptured(std::vector<std::string> argv_s, const std::vector<std::string>& env,
                      Start start) {
  // These pointers borrow the buffers of argv_s, as envp does those of env_s, so neither vector of
  // strings may change until the child has started. Both arrays end with the null pointer exec
  // requires.
  std::vector<char*> argv;
  argv.reserve(argv_s.size() + 1);
  for (auto& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> env_s;
  for (char** e = environ; *e; ++e) env_s.emplace_back(*e);
  env_s.insert(env_s.end(), env.begin(), env.end());
  std::vector<char*> envp;
  envp.reserve(env_s.size() + 1);
  for (auto& e : env_s) envp.push_back(e.data());
  envp.push_back(nullptr);

  // Output goes to temporary files, so a large output cannot block the child.
  char out_name[] = "/tmp/krevona-out-XXXXXX";
  char err_name[] = "/tmp/krevona-err-XXXXXX";
  // Close-on-exec keeps these two descriptors out of the child's program; the copies dup2 makes as
  // 1 and 2 do not inherit the flag and stay open.
  const int out_fd = mkostemp(out_name, O_CLOEXEC);
  const int err_fd = mkostemp(err_name, O_CLOEXEC);
  pid_t pid = 0;
  RunResult r;
  // If the start fails, exit_code keeps its -1 and both texts come back empty.
  if (start(pid, argv.data(), envp.data(), out_fd, err_fd)) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal is reported as a shell does it: SIGKILL, 9, gives 137.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // The child's copies share their file offset with these descriptors, so it stands at the end of
  // what was written; without the rewind ReadAll would find nothing.
  lseek(out_fd, 0, SEEK_SET);
  lseek(err_fd, 0, SEEK_SET);
  r.out = ReadAll(out_fd);
  r.err = ReadAll(err_fd);
  close(out_fd);
  close(err_fd);
  unlink(out_name);
  unlink(err_name);
  return r;
}

}  // namespace

RunResult RunProgram(std::vector<std::string> argv, const std::vector<std::string>& env) {
  return RunCaptured(
      std::move(argv), env, [](pid_t& pid, char** args, char** envp, int out_fd, int err_fd) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
        posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
        // posix_spawn returns the error number itself, and searches no PATH, hence the full path
        // in args[0].
        const bool started = posix_spawn(&pid, args[0], &actions, nullptr, args, envp) == 0;
        posix_spawn_file_actions_destroy(&actions);
        return started;
      });
}

RunResult RunFindLimited(const std::vector<std::string>& args, const ChildLimits& limits) {
  std::vector<std::string> argv = {KREVONA_FIND_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCaptured(std::move(argv), {},
                     [&limits](pid_t& pid, char** args, char** envp, int out_fd, int err_fd) {
                       // Both processes go on from here, but only the parent may return from the
                       // lambda: the child ends in execve or _exit. _exit also skips the exit
                       // handlers and the flushing of buffers copied from the parent.
                       pid = fork();
                       if (pid < 0) return false;
                       if (pid > 0) return true;
                       // The child: only calls that are safe after fork.
                       if (dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0) _exit(126);
                       // This has to follow the dup2 calls, since it closes out_fd and err_fd too.
                       close_range(3, ~0u, 0);
                       if (limits.handles > 0) {
                         const rlimit handles{limits.handles, limits.handles};
                         if (setrlimit(RLIMIT_NOFILE, &handles) != 0) _exit(126);
                       }
                       if (limits.address_space > 0) {
                         const rlimit space{limits.address_space, limits.address_space};
                         if (setrlimit(RLIMIT_AS, &space) != 0) _exit(126);
                       }
                       execve(args[0], args, envp);
                       _exit(127);
                     });
}

RunResult RunFind(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<std::string> argv = {KREVONA_FIND_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(std::move(argv), env);
}

RunResult RunShell(const std::string& script, const std::vector<std::string>& env) {
  return RunProgram({"/bin/sh", "-c", script}, env);
}

std::string ShellQuoted(const std::string& text) {
  std::string q = "'";
  // Nothing can be escaped inside single quotes, so each one closes the text, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

namespace {

const char* FindRunuser() {
  for (const char* p : {"/usr/sbin/runuser", "/sbin/runuser", "/usr/bin/runuser"}) {
    if (access(p, X_OK) == 0) return p;
  }
  return nullptr;
}

}  // namespace

bool CanRunAsUser(const std::string& user) {
  return FindRunuser() != nullptr && getpwnam(user.c_str()) != nullptr;
}

RunResult RunFindAsUser(const std::string& user, const std::vector<std::string>& args) {
  std::string folder = (fs::temp_directory_path() / "krevona-bin-XXXXXX").string();
  if (!mkdtemp(folder.data())) throw std::runtime_error("mkdtemp failed");
  // mkdtemp makes the folder with mode 0700, which the other user could not enter.
  chmod(folder.c_str(), 0755);
  const std::string program = folder + "/krevona-find";
  fs::copy_file(KREVONA_FIND_BINARY, program);
  chmod(program.c_str(), 0755);
  // CanRunAsUser must have returned true first, as a null path cannot become a string. The "--"
  // ends runuser's own options.
  std::vector<std::string> argv = {FindRunuser(), "-u", user, "--", program};
  argv.insert(argv.end(), args.begin(), args.end());
  RunResult r = RunProgram(std::move(argv), {});
  std::error_code ec;
  fs::remove_all(folder, ec);
  return r;
}

}  // namespace krevona::testing

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"
#include "tests/fixture_paths.h"
#include "tests/fixture_tree.h"

namespace krevona::testing {

namespace fs = std::filesystem;
using win32::Utf8FromWide;
using win32::WideFromUtf8;

FixtureTree::FixtureTree() : FixtureTree(Utf8FromWide(fs::temp_directory_path().wstring())) {}

FixtureTree::FixtureTree(const std::string& parent) {
  static int count = 0;
  const fs::path base = FsPath(parent);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path p = base / (L"krevona-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                               std::to_wstring(++count));
    if (CreateDirectoryW(p.c_str(), nullptr)) {
      root_ = Utf8FromWide(p.wstring());
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

FixtureTree::~FixtureTree() {
  std::error_code ec;
  // Read-only files cannot be deleted on Windows: clear the attribute first.
  for (auto it = fs::recursive_directory_iterator(FsPath(root_), ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  fs::remove_all(FsPath(root_), ec);
}

// A symbolic link made with CreateSymbolicLinkW, which needs to know whether the target
// is a folder; a relative target is taken from the link's folder.
void FixtureTree::Link(const std::string& relative, const std::string& target) const {
  const fs::path link = FsPath(Path(relative));
  fs::create_directories(link.parent_path());
  std::wstring to = WideFromUtf8(target);
  for (wchar_t& c : to) c = c == L'/' ? L'\\' : c;
  const fs::path resolved = fs::path(to).is_absolute() ? fs::path(to) : link.parent_path() / to;
  const DWORD attributes = GetFileAttributesW(resolved.c_str());
  DWORD flags = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                    ? SYMBOLIC_LINK_FLAG_DIRECTORY
                    : 0;
  // 0x2 lets a user without the privilege make links where developer mode is on.
  const bool made = CreateSymbolicLinkW(link.c_str(), to.c_str(), flags | 0x2) ||
                    CreateSymbolicLinkW(link.c_str(), to.c_str(), flags);
  if (!made || GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES) {
    throw std::runtime_error("cannot make a symbolic link here (error " +
                             std::to_string(GetLastError()) + ")");
  }
}

bool CanMakeLinks() {
  static const bool can = [] {
    FixtureTree probe;
    probe.Folder("target");
    try {
      probe.Link("link", "target");
    } catch (const std::runtime_error&) {
      return false;
    }
    return true;
  }();
  return can;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): a member for Linux's FIFOs
void FixtureTree::Fifo(const std::string& /*relative*/) const {
  throw std::runtime_error("there are no FIFOs in a Windows file system");
}

void FixtureTree::SetMtime(const std::string& relative, int64_t seconds) const {
  const HANDLE h = CreateFileW(WideFromUtf8(Path(relative)).c_str(), FILE_WRITE_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  // 100-nanosecond steps since 1601-01-01.
  const uint64_t ticks = (static_cast<uint64_t>(seconds) + 11644473600ull) * 10000000ull;
  const FILETIME t{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SetFileTime(h, nullptr, &t, &t);
  CloseHandle(h);
}

std::string SystemReason(Failure failure) {
  switch (failure) {
    case Failure::kNoSuchFile: return win32::SystemErrorText(ERROR_FILE_NOT_FOUND);
    case Failure::kNoSuchFolder: return win32::SystemErrorText(ERROR_PATH_NOT_FOUND);
    case Failure::kNotAFolder: return win32::SystemErrorText(ERROR_DIRECTORY);
    case Failure::kIsAFolder:
    case Failure::kPermissionDenied: return win32::SystemErrorText(ERROR_ACCESS_DENIED);
  }
  return {};
}

void SetEnv(const std::string& name, const std::string& value) {
  // An empty value must stay set (and empty), which _putenv cannot express.
  SetEnvironmentVariableW(WideFromUtf8(name).c_str(), WideFromUtf8(value).c_str());
  _wputenv_s(WideFromUtf8(name).c_str(), WideFromUtf8(value).c_str());
}

void UnsetEnv(const std::string& name) {
  SetEnvironmentVariableW(WideFromUtf8(name).c_str(), nullptr);
  _wputenv_s(WideFromUtf8(name).c_str(), L"");
}

namespace {

// One argument quoted so that a program's C runtime, CommandLineToArgvW and krevona-find
// (base/command_line_words.h) all give it back as it was. A quote in the argument ends
// the quoted part, comes as \" and opens a new one: inside quotes, \" before a blank
// would be a backslash and the end of the part to krevona-find.
std::wstring Quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      // Backslashes before a quote are doubled.
      out.append(backslashes * 2, L'\\');
      out += L"\"\\\"\"";
    } else {
      out.append(backslashes, L'\\');
      out += c;
    }
    backslashes = 0;
  }
  out.append(backslashes * 2, L'\\');  // before the closing quote
  out += L'"';
  return out;
}

// The environment of this process with the entries "NAME=value" laid over it, as the
// sorted block CreateProcessW takes.
std::wstring EnvironmentBlock(const std::vector<std::string>& extra) {
  auto less = [](const std::wstring& a, const std::wstring& b) {
    return _wcsicmp(a.c_str(), b.c_str()) < 0;
  };
  std::map<std::wstring, std::wstring, decltype(less)> vars(less);
  wchar_t* block = GetEnvironmentStringsW();
  for (const wchar_t* e = block; *e; e += wcslen(e) + 1) {
    const std::wstring entry = e;
    const std::size_t eq = entry.find(L'=', 1);  // "=C:=C:\x" entries start with '='
    if (eq != std::wstring::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  FreeEnvironmentStringsW(block);
  for (const std::string& e : extra) {
    const std::wstring entry = WideFromUtf8(e);
    const std::size_t eq = entry.find(L'=');
    vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  std::wstring out;
  for (const auto& [name, value] : vars) {
    out += name;
    out += L'=';
    out += value;
    out += L'\0';
  }
  out += L'\0';
  return out;
}

HANDLE TempFile(std::wstring& name) {
  wchar_t folder[MAX_PATH + 1];
  wchar_t file[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, folder);
  GetTempFileNameW(folder, L"krv", 0, file);
  name = file;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(file, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
}

std::string ReadAll(HANDLE h) {
  SetFilePointer(h, 0, nullptr, FILE_BEGIN);
  std::string s;
  char buf[65536];
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) s.append(buf, n);
  return s;
}

}  // namespace

namespace {

// Built on Linux and run under wine, a program's path is one of the build machine, which
// wine shows as drive Z:.
std::string WindowsPath(std::string program) {
  if (!program.empty() && program[0] == '/') program = "Z:" + program;
  return program;
}

// Runs program with the whole command line given (its own name first).
RunResult RunCommandLine(const std::string& program, std::wstring command,
                         const std::vector<std::string>& env) {
  std::wstring environment = EnvironmentBlock(env);

  std::wstring out_name;
  std::wstring err_name;
  const HANDLE out = TempFile(out_name);
  const HANDLE err = TempFile(err_name);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = INVALID_HANDLE_VALUE;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  RunResult r;
  if (CreateProcessW(WideFromUtf8(program).c_str(), command.data(), nullptr, nullptr, TRUE,
                     CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(), nullptr,
                     &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    r.exit_code = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  CloseHandle(out);
  CloseHandle(err);
  DeleteFileW(out_name.c_str());
  DeleteFileW(err_name.c_str());
  return r;
}

}  // namespace

RunResult RunProgram(std::vector<std::string> argv, const std::vector<std::string>& env) {
  const std::string program = WindowsPath(argv.at(0));
  std::wstring command = Quoted(WideFromUtf8(program));
  for (std::size_t i = 1; i < argv.size(); ++i) command += L" " + Quoted(WideFromUtf8(argv[i]));
  return RunCommandLine(program, std::move(command), env);
}

RunResult RunFindCommandLine(const std::string& arguments, const std::vector<std::string>& env) {
  const std::string program = WindowsPath(KREVONA_FIND_BINARY);
  return RunCommandLine(program, Quoted(WideFromUtf8(program)) + L" " + WideFromUtf8(arguments),
                        env);
}

RunResult RunFind(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<std::string> argv = {KREVONA_FIND_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(std::move(argv), env);
}

}  // namespace krevona::testing

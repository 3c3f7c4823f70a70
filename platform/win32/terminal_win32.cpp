// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The console: text goes to it as UTF-16 (WriteConsoleW), whatever its code page, and
// as raw UTF-8 bytes to a file or a pipe. Ctrl-C and Ctrl-Break reach a handler that
// sets the stop flag, so a run ends the way the Stop button ends it.
#include <io.h>
#include <windows.h>

#include <string>

#include "platform/terminal.h"
#include "platform/win32/wide_text.h"

namespace krevona {

namespace {

std::atomic<bool>* g_stop_flag = nullptr;
std::atomic<bool> g_interrupted{false};

HANDLE HandleOf(int fd) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): _get_osfhandle gives the HANDLE as an intptr_t
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool IsConsole(HANDLE h) {
  DWORD mode = 0;
  return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}

// The progress line erases itself with "\r\x1b[K": let the console read such sequences.
void EnableSequences(HANDLE h) {
  DWORD mode = 0;
  if (GetConsoleMode(h, &mode)) {
    SetConsoleMode(h, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  }
}

bool WriteConsoleText(HANDLE h, std::string_view data) {
  static bool enabled[3] = {};
  for (int fd : {1, 2}) {
    if (!enabled[fd] && HandleOf(fd) == h) EnableSequences(h), enabled[fd] = true;
  }
  const std::wstring wide = win32::WideFromUtf8(data);
  const wchar_t* p = wide.data();
  std::size_t left = wide.size();
  while (left > 0) {
    DWORD done = 0;
    const DWORD chunk = left > 16384 ? 16384 : static_cast<DWORD>(left);
    if (!WriteConsoleW(h, p, chunk, &done, nullptr) || done == 0) return false;
    p += done;
    left -= done;
  }
  return true;
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  g_interrupted.store(true);
  if (g_stop_flag) g_stop_flag->store(true, std::memory_order_relaxed);
  return TRUE;  // handled: the process goes on and finishes the run itself
}

}  // namespace

bool IsTerminal(int fd) { return IsConsole(HandleOf(fd)); }

int TerminalWidth(int fd) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(HandleOf(fd), &info)) {
    const int width = info.srWindow.Right - info.srWindow.Left + 1;
    if (width > 0) return width;
  }
  return 80;
}

bool WriteAll(int fd, std::string_view data) {
  const HANDLE h = HandleOf(fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  if (IsConsole(h)) return WriteConsoleText(h, data);
  while (!data.empty()) {
    DWORD done = 0;
    const DWORD chunk = data.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(data.size());
    if (!WriteFile(h, data.data(), chunk, &done, nullptr)) return false;
    data.remove_prefix(done);
  }
  return true;
}

void StopOnInterrupt(std::atomic<bool>& flag) {
  g_stop_flag = &flag;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

bool Interrupted() { return g_interrupted.load(); }

}  // namespace krevona

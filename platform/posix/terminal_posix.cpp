// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <sys/ioctl.h>
#include <unistd.h>

#include <unicode/uchar.h>

#include <cerrno>
#include <csignal>

#include "platform/terminal.h"

namespace krevona {

namespace {
// Points at the caller's flag once StopOnInterrupt has run; nothing here removes the handlers
// again, so that flag must outlive them.
std::atomic<bool>* g_stop_flag = nullptr;
volatile sig_atomic_t g_interrupted = 0;

void OnSignal(int /*signal_number*/) {
  g_interrupted = 1;
  if (g_stop_flag) g_stop_flag->store(true, std::memory_order_relaxed);
}
}  // namespace

bool IsTerminal(int fd) { return isatty(fd) == 1; }

int TerminalWidth(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  return 80;
}

// Zero-width categories are settled before the width lookup: U+0301 gives 0, U+4E2D gives 2, and
// 'a' gives 1, as do characters of ambiguous width.
int CharColumns(char32_t cp) {
  const auto c = static_cast<UChar32>(cp);
  switch (u_charType(c)) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_FORMAT_CHAR: return 0;
    default: break;
  }
  const auto width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
  return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the data: of 10 bytes with 4 taken, the last 6 go into the
    // next call.
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void StopOnInterrupt(std::atomic<bool>& flag) {
  // Set before the handlers are installed, so the first signal already finds it.
  g_stop_flag = &flag;
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

bool Interrupted() { return g_interrupted != 0; }

}  // namespace krevona

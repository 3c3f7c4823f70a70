// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// How long the window leaves its messages waiting during a search: starts
// krevona-file-finder.exe on FOLDER, presses Find! and, until the run ends, sends the
// window one WM_NULL after the other, timing each reply. A sent message is answered at the
// window thread's next look at its queue, so the longest reply is the longest stretch in
// which the window handled no message (plus the trip between the processes).
// Usage: krevona_window_gaps FOLDER [CONTENT]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/win32/wide_text.h"
#include "winapp/control_ids.h"
#include "winapp/tests/window_driver.h"

namespace {

using Clock = std::chrono::steady_clock;
using krevona::win32::Utf8FromWide;
using krevona::win32::WideFromUtf8;
using krevona::winapp::testing::WindowDriver;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

bool Completed(const WindowDriver& window) {
  const std::wstring status = window.StatusText(0);
  return status.starts_with(L"Searching completed in ");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: krevona_window_gaps FOLDER [CONTENT]\n");
    return 2;
  }
  WindowDriver window(L"\"" + WideFromUtf8(argv[1]) + L"\"");
  if (!window.started()) {
    std::fprintf(stderr, "window_gaps: the window did not start\n");
    return 1;
  }
  if (argc == 3) window.SetText(krevona::winapp::kContentEdit, WideFromUtf8(argv[2]));
  window.SetStatusText(0, L"");
  const Clock::time_point start = Clock::now();
  window.Click(krevona::winapp::kFindButton);
  double longest = 0;
  long long replies = 0;
  // Reading the status takes several trips between the processes: done now and then, so
  // the replies come close together.
  Clock::time_point next_look = start;
  while (Clock::now() < next_look || !Completed(window)) {
    if (Clock::now() >= next_look) next_look = Clock::now() + std::chrono::milliseconds(250);
    const Clock::time_point sent = Clock::now();
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window.window(), WM_NULL, 0, 0, SMTO_NORMAL, 600000, &result)) {
      std::fprintf(stderr, "window_gaps: the window did not answer for 10 minutes\n");
      return 1;
    }
    longest = std::max(longest, Milliseconds(Clock::now() - sent));
    ++replies;
  }
  const double run = Milliseconds(Clock::now() - start);
  std::printf("%s; run %.0f ms, %lld replies, longest reply %.1f ms\n",
              Utf8FromWide(window.StatusText(1)).c_str(), run, replies, longest);
  return 0;
}

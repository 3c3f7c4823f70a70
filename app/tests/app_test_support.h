// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Helpers for the window tests: a window with test services, stand-ins for the clock,
// the file system and the icon provider, and a catcher for the error box.
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/error_box.h"
#include "app/main_form.h"
#include "app/warning_box.h"

namespace krevona::app::testing {

// A tick that moves on by `step` milliseconds every time it is read.
class SteppingClock final : public TickClock {
 public:
  SteppingClock(uint32_t start, uint32_t step) : now_(start), step_(step) {}
  uint32_t Tick32() const override {
    const uint32_t t = now_;
    now_ += step_;
    return t;
  }

 private:
  mutable uint32_t now_;
  uint32_t step_;
};

// The system's file system with a hook called before every folder entry is handed
// out; the hook may sleep (a slow disk) or throw (a failing one).
class HookedFileSystem final : public FileSystem {
 public:
  explicit HookedFileSystem(std::function<void(int entries)> hook) : hook_(std::move(hook)) {}
  Result<std::unique_ptr<Folder>> OpenFolder(const std::string& path) override;
  std::atomic<int> entries{0};
  std::atomic<int> reads{0};  // content reads, over all files (from worker threads too)
  // Called before every content read (may sleep).
  std::function<void()> on_read;
  // Called with the name of every folder entry before it is handed out, after the
  // count hook (may block: a listing held back).
  std::function<void(std::string_view name)> on_entry;
  // Files by name that refuse to open, with the reason.
  std::map<std::string, std::string> open_errors;

 private:
  friend class HookedFolder;
  std::function<void(int)> hook_;
};

// Counts how often each key is asked for.
class CountingIconProvider final : public IconProvider {
 public:
  explicit CountingIconProvider(std::map<std::string, int>& calls) : calls_(calls) {}
  QPixmap FileTypeIcon(const std::string& key) override;

 private:
  std::map<std::string, int>& calls_;
};

// Records the error box instead of showing it, while alive.
class ErrorBoxCatcher {
 public:
  ErrorBoxCatcher();
  ~ErrorBoxCatcher();
  std::vector<QString> texts;
  std::vector<QString> titles;

 private:
  ErrorBoxHandler previous_;
};

// Records the warning box instead of showing it, while alive.
class WarningBoxCatcher {
 public:
  WarningBoxCatcher();
  ~WarningBoxCatcher();
  std::vector<QString> texts;
  std::vector<QString> titles;

 private:
  WarningBoxHandler previous_;
};

struct FormOptions {
  std::vector<std::string> args;
  FileSystem* file_system = nullptr;
  const TickClock* clock = nullptr;
  std::map<std::string, int>* icon_calls = nullptr;
  // 1 where the fake file system paces the walk on the window's thread, or acts in the
  // window from inside the listing, as only the one-thread walk lets it.
  int search_threads = 0;
  int background_sort_rows = 50'000;  // from how many rows a sort runs on the worker
};

std::unique_ptr<MainForm> MakeForm(const FormOptions& options = {});

// Cell text of the model.
std::string CellText(MainForm& form, int row, int column);

// Processes events for about `ms` milliseconds.
void Spin(int ms);

}  // namespace krevona::app::testing

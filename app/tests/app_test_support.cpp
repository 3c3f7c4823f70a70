// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/tests/app_test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>

namespace krevona::app::testing {

class HookedReader final : public FileReader {
 public:
  HookedReader(std::unique_ptr<FileReader> inner, HookedFileSystem& fs)
      : inner_(std::move(inner)), fs_(fs) {}
  std::ptrdiff_t Read(void* buf, std::size_t n) override {
    ++fs_.reads;
    if (fs_.on_read) fs_.on_read();
    return inner_->Read(buf, n);
  }
  int64_t Size() override { return inner_->Size(); }

 private:
  std::unique_ptr<FileReader> inner_;
  HookedFileSystem& fs_;
};

class HookedFolder final : public Folder {
 public:
  HookedFolder(std::unique_ptr<Folder> inner, HookedFileSystem& fs)
      : inner_(std::move(inner)), fs_(fs) {}
  bool Next(DirEntry& entry) override {
    if (!inner_->Next(entry)) return false;
    // Counted after the inner folder has delivered, so the end of a listing is not an entry and
    // the first call gets 1. A hook that throws keeps the entry from the caller.
    fs_.hook_(++fs_.entries);
    if (fs_.on_entry) fs_.on_entry(entry.name);
    return true;
  }
  bool Stat(std::string_view name, FileInfo& info) override { return inner_->Stat(name, info); }
  Result<std::unique_ptr<Folder>> OpenSub(std::string_view name) override {
    auto sub = inner_->OpenSub(name);
    if (!sub.ok()) return sub;
    // Subfolders are wrapped too, with the same fs_, so the counts and hooks cover the whole tree
    // and not just its top folder.
    return std::unique_ptr<Folder>(std::make_unique<HookedFolder>(std::move(sub).value(), fs_));
  }
  Result<std::unique_ptr<FileReader>> OpenFile(std::string_view name) override {
    // Looked up by the bare name, so an entry refuses files of that name in every folder, and the
    // real file is never opened.
    if (auto refused = fs_.open_errors.find(std::string(name)); refused != fs_.open_errors.end())
      return Status::Failure(refused->second);
    auto reader = inner_->OpenFile(name);
    if (!reader.ok()) return reader;
    return std::unique_ptr<FileReader>(
        std::make_unique<HookedReader>(std::move(reader).value(), fs_));
  }
  FolderId Id() const override { return inner_->Id(); }

 private:
  std::unique_ptr<Folder> inner_;
  HookedFileSystem& fs_;
};

Result<std::unique_ptr<Folder>> HookedFileSystem::OpenFolder(const std::string& path) {
  auto folder = SystemFileSystem().OpenFolder(path);
  if (!folder.ok()) return folder;
  return std::unique_ptr<Folder>(std::make_unique<HookedFolder>(std::move(folder).value(), *this));
}

QPixmap CountingIconProvider::FileTypeIcon(const std::string& key) {
  ++calls_[key];
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::darkGreen);
  return pixmap;
}

ErrorBoxCatcher::ErrorBoxCatcher() {
  // The handler captures `this`, so the catcher must stay where it was built. Answering kOk lets
  // the program go on as if the user had ignored the error.
  previous_ = SetErrorBoxHandler([this](const QString& title, const QString& text) {
    titles.push_back(title);
    texts.push_back(text);
    return ErrorChoice::kOk;
  });
}

// Puts back the handler found at construction, so nested catchers must be destroyed in reverse
// order.
ErrorBoxCatcher::~ErrorBoxCatcher() { SetErrorBoxHandler(std::move(previous_)); }

WarningBoxCatcher::WarningBoxCatcher() {
  previous_ = SetWarningBoxHandler([this](const QString& title, const QString& text) {
    titles.push_back(title);
    texts.push_back(text);
  });
}

WarningBoxCatcher::~WarningBoxCatcher() { SetWarningBoxHandler(std::move(previous_)); }

std::unique_ptr<MainForm> MakeForm(const FormOptions& options) {
  FormServices services;
  services.file_system = options.file_system;
  services.clock = options.clock;
  services.search_threads = options.search_threads;
  services.background_sort_rows = options.background_sort_rows;
  services.separators = {'.', ':'};
  // Static because the provider keeps a reference to the map: it has to outlive any form made
  // without icon_calls.
  static std::map<std::string, int> unused_calls;
  services.icons = std::make_unique<CountingIconProvider>(options.icon_calls ? *options.icon_calls
                                                                             : unused_calls);
  return std::make_unique<MainForm>(std::move(services), options.args);
}

std::string CellText(MainForm& form, int row, int column) {
  return form.model()
      .data(form.model().index(row, column), Qt::DisplayRole)
      .toString()
      .toStdString();
}

void Spin(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace krevona::app::testing

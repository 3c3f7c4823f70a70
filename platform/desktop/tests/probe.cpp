// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Runs one desktop service in a process of its own, for tests that need a real X
// server, another session bus, another user or another environment than the test's.
//   probe open PATH | reveal PATH | copy FOLDER NAME... | text TEXT | trash PATH | verb PROGRAM
// Paths are taken as the raw bytes of the arguments. "copy" prints "ok" and keeps the
// clipboard until its standard input closes; the others print "ok" or "error: <why>"
// ("trash" prints "gone" when nothing was at the path).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QSocketNotifier>

#include "platform/desktop/clipboard_text.h"
#include "platform/desktop/folder_verb.h"
#include "platform/desktop/shell_services.h"

namespace {

int Report(const krevona::Status& status) {
  if (status.ok()) std::printf("ok\n");
  else std::printf("error: %s\n", status.message().c_str());
  std::fflush(stdout);
  return status.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s open|reveal|copy|text|trash|verb ARG...\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  const std::string arg = argv[2];

  if (mode == "trash") {
    QCoreApplication app(argc, argv);
    krevona::Result<krevona::Trashed> trashed = krevona::DeleteToRecycleBin(arg);
    if (trashed.ok() && *trashed == krevona::Trashed::kAlreadyGone) {
      std::printf("gone\n");
      return 1;
    }
    return Report(trashed.ok() ? krevona::Status::Success() : trashed.status());
  }
  if (mode == "verb") {
    QCoreApplication app(argc, argv);
    return Report(krevona::RegisterFolderVerb(arg));
  }

  QApplication app(argc, argv);
  if (mode == "open") {
    krevona::OpenWithShell(arg);
    return Report(krevona::Status::Success());
  }
  if (mode == "reveal") {
    krevona::RevealInExplorer(arg, [] { QCoreApplication::quit(); });
    QApplication::exec();
    return Report(krevona::Status::Success());
  }
  if (mode == "copy" || mode == "text") {
    int code = 0;
    if (mode == "text") {
      krevona::CopyTextToClipboard(arg);
      code = Report(krevona::Status::Success());
    } else {
      const std::vector<std::string> names(argv + 3, argv + argc);
      code = Report(krevona::CopyFilesToClipboard(arg, names));
    }
    if (code != 0) return code;
    // The clipboard lives as long as this process owns it: hold it until told to stop.
    QSocketNotifier stdin_watch(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&stdin_watch, &QSocketNotifier::activated, [&] {
      char buf[256];
      if (::read(STDIN_FILENO, buf, sizeof buf) <= 0) QCoreApplication::quit();
    });
    return QApplication::exec();
  }
  std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
  return 2;
}

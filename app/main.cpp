// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// krevona-file-finder: start-up of the window program.
#include <QMessageBox>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/about_dlg.h"
#include "app/application.h"
#include "app/config_dlg.h"
#include "app/error_box.h"
#include "app/main_form.h"
#include "app/self_test.h"
#include "base/version.h"
#include "platform/code_page.h"
#include "platform/locale_info.h"
#include "platform/memory_use.h"

using namespace krevona;
using namespace krevona::app;

namespace {

constexpr const char* kUsage =
    "Usage: krevona-file-finder [FOLDER]\n"
    "Opens the Krevona File Finder window; FOLDER fills its Path field.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Each is an option only as the first argument; a folder named --help is ./--help.\n"
    "Qt's own options (such as -platform) are accepted as well.\n"
    "krevona-find runs the same search without a window (krevona-find --help).\n";

}  // namespace

int main(int argc, char** argv) {
  ReturnLargeBlocksOnFree();  // before the toolkit or a search starts a thread
  // Both are answered before the toolkit starts, so they need no display.
  if (argc > 1 && std::string_view(argv[1]) == "--version") {
    std::printf("krevona-file-finder %.*s\n", static_cast<int>(ProgramVersion().size()),
                ProgramVersion().data());
    return 0;
  }
  if (argc > 1 && std::string_view(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  const Separators separators = ReadUserSeparators();
  KrevonaApplication app(argc, argv);

  // The toolkit has taken its own options out of argv; what is left is ours, as bytes.
  const std::vector<std::string> args(argv + 1, argv + argc);
  FormServices services;
  services.separators = separators;
  Result<std::unique_ptr<CodePage>> code_page = OpenCodePage(CodePageSetting(std::nullopt));
  if (!code_page.ok()) {
    // A setting of the environment, wrong before any window exists: say so and stop.
    LogFailure(code_page.status());
    QMessageBox::critical(nullptr, QString::fromUtf8(kAppTitle),
                          QString::fromStdString(code_page.message()));
    return 2;
  }
  services.code_page = std::move(code_page).value();
  MainForm form(std::move(services), args);
  AboutDialog about;
  ConfigDialog config;
  config.register_folder_verb = AddFolderVerb;
  form.SetDialogs(&about, &config);
  // The design's place, unless the window would run off a small screen or at a large
  // scale.
  form.FitOnScreen();
  form.show();
  form.FitOnScreen();  // with the frame, where the window system has told it by now
  StartSelfTestIfAsked(form);
  return QApplication::exec();
}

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

using namespace krevona;
using namespace krevona::app;

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--version") {
    std::printf("krevona-file-finder %.*s\n", static_cast<int>(ProgramVersion().size()),
                ProgramVersion().data());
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

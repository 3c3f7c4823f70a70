// SPDX-License-Identifier: MIT
#include "app/config_dlg.h"

#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <algorithm>

#include "app/dialog_window.h"
#include "app/error_box.h"
#include "platform/desktop/folder_verb.h"

namespace krevona::app {

TConfigDlg::TConfigDlg(QWidget* parent)
    : QWidget(parent, kDialogWindowFlags) {
  SetUpDialogWindow(this, QStringLiteral("ConfigDlg"), QStringLiteral("Config"), {708, 413},
                    {264, 149});

  Label1 = new QLabel(QStringLiteral("Add option to Explorer's context menu"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAccessibleName(Label1->text());
  Label1->adjustSize();
  Label1->move(26, 17);

  Label2 = new QLabel(
      QStringLiteral("You might need to run this program as Administrator for this option to work"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setAccessibleName(Label2->text());
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Sized for the design font; a wider desktop font needs another line, which the room
  // above the button holds.
  Label2->setGeometry(26, 56, 208, std::max(39, Label2->heightForWidth(208)));

  Button1 = new QPushButton(QStringLiteral("Add"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setAccessibleName(QStringLiteral("Add"));
  Button1->setGeometry(26, 104, 75, 25);
  Button1->setAutoDefault(false);
  Button1->setFocus();
  connect(Button1, &QPushButton::clicked, this, [this] { RunHandler([this] { Button1Click(); }); });
}

void TConfigDlg::Button1Click() {
  if (register_folder_verb) register_folder_verb();
}

void AddFolderVerb() {
  const Status status = RegisterFolderVerb(OwnProgramPath());
  if (status.ok()) return;
  // The box shows the registration's fixed text; where and why it failed goes to the log.
  std::fprintf(stderr, "krevona-file-finder: %s\n", status.message().c_str());
  throw std::runtime_error(std::string(kFolderVerbWriteError));
}

}  // namespace krevona::app

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/config_dlg.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <string>

#include "app/desktop_services.h"
#include "app/dialog_window.h"
#include "app/error_box.h"
#include "form/options_form.h"

namespace krevona::app {

ConfigDialog::ConfigDialog(QWidget* parent) : QWidget(parent, kDialogWindowFlags) {
  SetUpDialogWindow(this, QStringLiteral("ConfigDlg"), QStringLiteral("Config"), {708, 413},
                    {264, 149});

  caption_label_ = new QLabel(QStringLiteral("Add option to Explorer's context menu"), this);
  caption_label_->setObjectName(QStringLiteral("Label1"));
  caption_label_->setAccessibleName(caption_label_->text());
  caption_label_->adjustSize();
  caption_label_->move(26, 17);

  note_label_ = new QLabel(
      QStringLiteral("You might need to run this program as Administrator for this option to work"),
      this);
  note_label_->setObjectName(QStringLiteral("Label2"));
  note_label_->setAccessibleName(note_label_->text());
  note_label_->setWordWrap(true);
  note_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Sized for the design font; a wider desktop font needs another line, which the room
  // above the button holds.
  note_label_->setGeometry(26, 56, 208, std::max(39, note_label_->heightForWidth(208)));

  add_button_ = new QPushButton(QStringLiteral("Add"), this);
  add_button_->setObjectName(QStringLiteral("Button1"));
  add_button_->setAccessibleName(QStringLiteral("Add"));
  add_button_->setGeometry(26, 104, 75, 25);
  add_button_->setAutoDefault(false);
  add_button_->setFocus();
  connect(add_button_, &QPushButton::clicked, this, [this] { RunHandler([this] { OnAdd(); }); });
}

void ConfigDialog::OnAdd() const {
  if (register_folder_verb) register_folder_verb();
}

void AddFolderVerb() {
  LinuxDesktopServices desktop;
  std::string detail;
  const Status status = form::AddFolderVerb(desktop, &detail);
  if (status.ok()) return;
  // The box shows the registration's fixed text; where and why it failed goes to the log.
  LogFailure(Status::Failure(detail));
  ThrowIfFailed(status);
}

}  // namespace krevona::app

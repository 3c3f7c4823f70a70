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
#include "form/main_form_design.h"
#include "form/options_form.h"

namespace krevona::app {

// Builds the Options window from the design's controls and ties its button to the folder
// registration. A click runs OnAdd inside RunHandler, OnAdd calls the register_folder_verb
// callback, and an exception from it ends in the error box. AddFolderVerb fits that callback: it
// registers through LinuxDesktopServices and turns a failed Status into an exception.
ConfigDialog::ConfigDialog(QWidget* parent) : QWidget(parent, kDialogWindowFlags) {
  namespace design = form::design;
  const design::Place& window = design::kOptionsWindow;
  SetUpDialogWindow(this, QStringLiteral("ConfigDlg"), QString::fromUtf8(design::kOptionsTitle),
                    {window.left, window.top}, {window.width, window.height});

  const design::Control& caption = design::kOptionsCaption;
  caption_label_ = new QLabel(QString::fromUtf8(caption.caption), this);
  caption_label_->setObjectName(QLatin1String(caption.name));
  caption_label_->setAccessibleName(caption_label_->text());
  caption_label_->adjustSize();
  caption_label_->move(caption.place.left, caption.place.top);

  const design::Control& note = design::kOptionsNote;
  note_label_ = new QLabel(QString::fromUtf8(note.caption), this);
  note_label_->setObjectName(QLatin1String(note.name));
  note_label_->setAccessibleName(note_label_->text());
  // Must precede the heightForWidth call below, which measures wrapped lines. If the design height
  // is 30 and the text needs 45, the label gets 45; if it needs 15, it keeps 30.
  note_label_->setWordWrap(true);
  note_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Sized for the design font; a wider desktop font needs another line, which the room
  // above the button holds.
  note_label_->setGeometry(
      note.place.left, note.place.top, note.place.width,
      std::max(note.place.height, note_label_->heightForWidth(note.place.width)));

  const design::Control& add = design::kOptionsAdd;
  add_button_ = new QPushButton(QString::fromUtf8(add.caption), this);
  add_button_->setObjectName(QLatin1String(add.name));
  add_button_->setAccessibleName(add_button_->text());
  add_button_->setGeometry(add.place.left, add.place.top, add.place.width, add.place.height);
  add_button_->setAutoDefault(false);
  // The window is not visible yet, so this only chooses which widget receives focus once the
  // window is activated.
  add_button_->setFocus();
  // The exception is caught inside the slot, so it does not travel through Qt's signal code.
  connect(add_button_, &QPushButton::clicked, this, [this] { RunHandler([this] { OnAdd(); }); });
}

void ConfigDialog::OnAdd() const {
  // Calling an empty std::function throws, so without this test a click before the callback is set
  // would raise an error instead of doing nothing.
  if (register_folder_verb) register_folder_verb();
}

void AddFolderVerb() {
  LinuxDesktopServices desktop;
  std::string detail;
  const Status status = form::AddFolderVerb(desktop, &detail);
  if (status.ok()) return;
  // The box shows the registration's fixed text; where and why it failed goes to the log.
  LogFailure(Status::Failure(detail));
  // Always throws here, as success has returned above; the log line therefore has to come first.
  ThrowIfFailed(status);
}

}  // namespace krevona::app

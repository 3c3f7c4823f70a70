// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/desktop_services.h"

#include <QDrag>
#include <QMimeData>
#include <memory>

#include "platform/desktop/clipboard_text.h"
#include "platform/desktop/files_mime_data.h"
#include "platform/desktop/folder_verb.h"
#include "platform/desktop/shell_services.h"

namespace krevona::app {

// Carries out the form logic's desktop requests by handing them to platform functions in the outer
// krevona namespace. The krevona:: prefix is needed: a bare name would find the member function of
// the same name first. Dragging files out is the one request with steps of its own here.
void LinuxDesktopServices::OpenWithShell(const std::string& path) { krevona::OpenWithShell(path); }

void LinuxDesktopServices::RevealInExplorer(const std::string& path) {
  krevona::RevealInExplorer(path);
}

Status LinuxDesktopServices::CopyFilesToClipboard(const std::string& folder,
                                                  const std::vector<std::string>& names) {
  return krevona::CopyFilesToClipboard(folder, names);
}

Status LinuxDesktopServices::DragFilesOut(const std::string& folder,
                                          const std::vector<std::string>& names) {
  // Having nothing to drag counts as success, so the caller gets no error to show.
  if (!drag_source_ || folder.empty() || names.empty()) return Status::Success();
  auto mime = std::make_unique<QMimeData>();
  if (Status made = FilesMimeData(folder, names, *mime); !made.ok()) return made;
  // The drag owns its data and is deleted when the drop is over.
  auto* drag = new QDrag(drag_source_);
  drag->setMimeData(mime.release());
  // Blocks until the drop or cancel. The outcome is not looked at, so a cancelled drag is a
  // success too.
  drag->exec(Qt::CopyAction, Qt::CopyAction);
  return Status::Success();
}

Result<form::Trashed> LinuxDesktopServices::DeleteToRecycleBin(const std::string& path) {
  Result<Trashed> trashed = krevona::DeleteToRecycleBin(path);
  if (!trashed.ok()) return trashed.status();
  // Maps one enum to the other; any value but kMoved becomes kAlreadyGone, so a new platform value
  // needs its own case here.
  return *trashed == Trashed::kMoved ? form::Trashed::kMoved : form::Trashed::kAlreadyGone;
}

void LinuxDesktopServices::CopyTextToClipboard(std::string_view text) {
  krevona::CopyTextToClipboard(text);
}

Status LinuxDesktopServices::RegisterFolderVerb() {
  return krevona::RegisterFolderVerb(OwnProgramPath());
}

}  // namespace krevona::app

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "form/options_form.h"

namespace krevona::form {

Status AddFolderVerb(DesktopServices& desktop, std::string* detail) {
  Status status = desktop.RegisterFolderVerb();
  if (status.ok()) return status;
  if (detail) *detail = status.message();
  return Status::Failure(std::string(kFolderVerbWriteError));
}

}  // namespace krevona::form

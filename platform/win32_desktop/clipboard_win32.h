// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Handing data to the clipboard, shared by the services that put files and text there,
// and the files as the shell lists them, for the clipboard and for a drag.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/status.h"

namespace krevona::win32 {

// A block of movable global memory, freed unless the clipboard took it.
struct GlobalBlockFree {
  void operator()(void* block) const { GlobalFree(block); }
};
using GlobalBlock = std::unique_ptr<void, GlobalBlockFree>;

// A block holding `size` bytes copied from `data`; null when there is no memory.
GlobalBlock MakeGlobalBlock(const void* data, std::size_t size);

// Empties the clipboard and puts every (format, block) on it, as one change, so a
// reader sees all formats or none of them. A clipboard that another program holds open
// is asked for again for about 200 ms. The blocks the clipboard takes are released
// from their owners. `what` names the data in a failure's message.
Status SetClipboard(HWND owner, std::vector<std::pair<UINT, GlobalBlock>>& formats,
                    const std::string& what);

// The registered format of the preferred drop effect (a DWORD of DROPEFFECT_ bits).
UINT PreferredDropEffectFormat();

// The files folder\names[i] as the shell takes files to copy: CF_HDROP with the full
// paths, in the order given, and the preferred drop effect "copy". Every file must
// exist; otherwise the status carries the system's reason and the first missing path.
// A block may be null when there is no memory.
Result<std::vector<std::pair<UINT, GlobalBlock>>> FilesToCopyFormats(
    const std::string& folder, const std::vector<std::string>& names);

}  // namespace krevona::win32

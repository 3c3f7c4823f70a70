// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Handing data to the clipboard, shared by the services that put files and text there.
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

}  // namespace krevona::win32

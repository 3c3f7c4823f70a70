// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// How much of what a long-lived program has freed stays in its resident memory.
#pragma once

namespace krevona {

// A window keeps its rows for as long as it is open, and what a run or a sort freed
// should not stay resident beside them. glibc serves large blocks (a folder's listing,
// a sort's buffers) from its heaps once a few have been freed, and the heap of a worker
// thread is never given back while its top is free: after a run over a million files
// each listing thread's heap held some 17 MB, none of it in use. This keeps every block
// of 256 KiB or more in a mapping of its own, which goes back to the system when freed.
// Elsewhere it changes nothing. Call it before the first thread starts.
void ReturnLargeBlocksOnFree();

// Gives the pages of the free memory of the main heap back to the system (glibc keeps
// them otherwise); cheap next to the run or sort that freed them. Elsewhere nothing.
void ReturnFreedMemory();

}  // namespace krevona

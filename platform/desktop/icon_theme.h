// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The icon theme the program draws with: file-type icons and the message boxes' icons
// both come from it, so it is set up once at start, before any window is drawn.
#pragma once

namespace krevona {

// Makes the installed themes findable and, where the session names no theme with
// file-type icons (a bare X server leaves only hicolor), sets one that has them as the
// fallback. Needs a QGuiApplication; calling it again does nothing.
void SetUpIconTheme();

}  // namespace krevona

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Automation for the end-to-end test: with KREVONA_SELF_TEST_SCREENSHOT set, the program
// runs one search as the user would ("Find!" on the Path field), saves a screenshot of
// its window to that file, prints what the grid shows and quits.
#pragma once

namespace krevona::app {

class MainForm;

// Schedules the self test when the environment asks for it; true if scheduled.
bool StartSelfTestIfAsked(MainForm& form);

}  // namespace krevona::app

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// A plain warning: something the user asked for did not happen, for a reason the system
// gave, and the program is as sound as before. Unlike the general error box it offers
// only OK and says nothing of risk or of ending the program.
//
// Tests replace the box with SetWarningBoxHandler to read its text without a modal loop.
#pragma once

#include <QString>
#include <functional>

namespace krevona::app {

using WarningBoxHandler = std::function<void(const QString& title, const QString& text)>;

// Replaces how the box is shown (tests); an empty handler restores the message box.
// Returns the handler that was installed before.
WarningBoxHandler SetWarningBoxHandler(WarningBoxHandler handler);

// Shows the warning, titled with the program's name, and returns when it is closed.
void ShowWarningBox(const QString& text);

}  // namespace krevona::app

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The common shape of the About and Options windows: a dialog-style top-level window
// of fixed size, no minimise or maximise box, placed where the design puts it.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

namespace krevona::app {

inline constexpr Qt::WindowFlags kDialogWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;

// Names, titles, places and fixes the size of a window built with kDialogWindowFlags.
void SetUpDialogWindow(QWidget* window, const QString& object_name, const QString& title,
                       QPoint place, QSize client_size);

}  // namespace krevona::app

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The program's own pictures (toolbar buttons, application icon), drawn from the SVG
// files bundled as resources.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace krevona::app {

// The bundled picture ":/pictures/<name>.svg" rendered square at `size` logical pixels,
// sharp on high-density screens.
QPixmap Picture(const QString& name, int size);

// The picture as an icon that renders itself at any requested size.
QIcon PictureIcon(const QString& name);

// The application icon: a yellow folder with a magnifying glass, at 256, 64, 48 and 32.
QIcon ApplicationIcon();

}  // namespace krevona::app

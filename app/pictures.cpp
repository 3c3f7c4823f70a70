// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace krevona::app {

namespace {
QString ResourcePath(const QString& name) {
  return QStringLiteral(":/pictures/") + name + QStringLiteral(".svg");
}

QPixmap Render(const QString& name, int device_pixels) {
  QPixmap pixmap(device_pixels, device_pixels);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(ResourcePath(name));
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}
}  // namespace

QPixmap Picture(const QString& name, int size) {
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  QPixmap pixmap = Render(name, qRound(size * ratio));
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

QIcon PictureIcon(const QString& name) {
  // The SVG icon engine renders each requested size from the drawing itself.
  return QIcon(ResourcePath(name));
}

QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : {256, 64, 48, 32}) icon.addPixmap(Render(QStringLiteral("app-icon"), size));
  return icon;
}

}  // namespace krevona::app

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Small makers of the search form's widgets: each gets its design name as its object
// name and an accessible name, and sits at its design place.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QRect>
#include <QString>
#include <algorithm>

namespace krevona::app {

template <class W>
W* Named(W* widget, const char* name, const QString& accessible) {
  widget->setObjectName(QLatin1String(name));
  widget->setAccessibleName(accessible);
  return widget;
}

inline QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left,
                         int top) {
  auto* label = Named(new QLabel(text, parent), name, text);
  label->adjustSize();
  label->move(left, top);
  return label;
}

template <class Edit>
Edit* MakeEdit(QWidget* parent, const char* name, QLabel* label, QRect place) {
  auto* edit = Named(new Edit(parent), name, label->text());
  edit->setGeometry(place);
  label->setBuddy(edit);
  return edit;
}

inline QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, QRect place,
                               bool checked) {
  auto* box = Named(new QCheckBox(text, parent), name, text);
  box->setChecked(checked);
  // The design widths fit the caption in the design font; a wider desktop font would
  // cut the caption, so the box grows to its caption (never shrinks).
  place.setWidth(std::max(place.width(), box->sizeHint().width()));
  box->setGeometry(place);
  return box;
}

}  // namespace krevona::app

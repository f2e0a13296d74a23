// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/ContextMenu.h"

#include <QAction>
#include <QWidget>

void AddContextMenuEntry(QWidget& widget, const std::string& caption, const std::string& shortcutText,
                         std::function<void()> action) {
  // The keys are only shown beside the caption (a menu shows what follows a
  // tab there): the window's own shortcut does the work, and a second one for
  // the same keys would make both ambiguous.
  QString text = QString::fromStdString(caption);
  if (!shortcutText.empty()) text += QLatin1Char('\t') + QString::fromStdString(shortcutText);
  auto* entry = new QAction(text, &widget);
  QObject::connect(entry, &QAction::triggered, &widget, std::move(action));
  widget.addAction(entry);
  widget.setContextMenuPolicy(Qt::ActionsContextMenu);
}

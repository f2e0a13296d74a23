// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/ContextMenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QWidget>

#include "platform/gui/Native.h"

// Gives a control its right-click menu in three ways: actions kept on the widget, a lasting menu
// shown where a test allows it, or a menu built for one use. The first two set the widget's
// context menu policy, of which it has one, so the later call decides which kind shows. In all
// three the widget is the receiver of the connection, so no action runs after it is destroyed.
void AddContextMenuEntry(TControl& Control, const std::string& Caption, const std::string& ShortcutText,
                         std::function<void()> Action) {
  QWidget& Widget = NativeWidget(Control);
  // The keys are only shown beside the caption (a menu shows what follows a
  // tab there): the window's own shortcut does the work, and a second one for
  // the same keys would make both ambiguous.
  QString text = QString::fromStdString(Caption);
  if (!ShortcutText.empty()) text += QLatin1Char('\t') + QString::fromStdString(ShortcutText);
  auto* entry = new QAction(text, &Widget);
  QObject::connect(entry, &QAction::triggered, &Widget, std::move(Action));
  Widget.addAction(entry);
  Widget.setContextMenuPolicy(Qt::ActionsContextMenu);
}

void AddContextMenuEntryWhere(TControl& Control, const std::string& Caption, const std::string& ShortcutText,
                              std::function<bool(int X, int Y)> Offers, std::function<void()> Action) {
  QWidget& Widget = NativeWidget(Control);
  QString text = QString::fromStdString(Caption);
  if (!ShortcutText.empty()) text += QLatin1Char('\t') + QString::fromStdString(ShortcutText);
  // Every call makes its own one-entry menu and its own handler; the widget owns the menu, which
  // is shown again on later requests.
  auto* menu = new QMenu(&Widget);
  QObject::connect(menu->addAction(text), &QAction::triggered, &Widget, std::move(Action));
  Widget.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&Widget, &QWidget::customContextMenuRequested, &Widget,
                   [&Widget, menu, offers = std::move(Offers)](const QPoint& Place) {
                     // Offers gets the point in the widget's coordinates, while popup wants screen
                     // coordinates.
                     if (offers(Place.x(), Place.y())) menu->popup(Widget.mapToGlobal(Place));
                   });
}

void PopUpMenu(TControl& Control, std::vector<TMenuEntry> Entries) {
  QWidget& Widget = NativeWidget(Control);
  auto* menu = new QMenu(&Widget);
  // Without this each call would leave another menu behind until the widget goes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (TMenuEntry& entry : Entries) {
    QString text = QString::fromStdString(entry.Caption);
    if (!entry.ShortcutText.empty()) text += QLatin1Char('\t') + QString::fromStdString(entry.ShortcutText);
    QObject::connect(menu->addAction(text), &QAction::triggered, &Widget, std::move(entry.Action));
  }
  // popup returns at once, before a choice is made, so the menu has to be on the heap.
  menu->popup(QCursor::pos());
}

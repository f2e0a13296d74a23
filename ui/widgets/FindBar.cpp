// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/FindBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

#include "platform/gui/Native.h"

namespace {

// Keeps a small search strip on the lower right corner of another widget and passes Enter on to
// OnFind. The text and the status are stored in the child widgets themselves. Place works out the
// position; it runs before the bar is shown, when the anchor moves or resizes, and when a status
// changes the open bar's contents. The search itself is left to the OnFind handler, which can
// report back through SetStatus.
constexpr int BarWidth = 380;
constexpr int Inset = 4;  // from the anchor's right and bottom edges, clear of its frame

}  // namespace

TFindBar::TFindBar(TControl* Parent, TControl* Anchor)
    : QFrame(NativeOf(Parent)),
      TControl(static_cast<QWidget&>(*this)),
      anchor_(NativeOf(Anchor)),
      edit_(new QLineEdit(this)),
      status_(new QLabel(this)) {
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(Inset, Inset, Inset, Inset);
  layout->addWidget(new QLabel(QStringLiteral("Find:"), this));
  layout->addWidget(edit_, 1);
  layout->addWidget(status_);
  status_->hide();
  edit_->setToolTip(
      QStringLiteral("Item name (any case and width), #record, item code (0x0301 or 769) or sprite name "
                     "(ITEM-008)\nEnter or F3: next match, Shift+F3: previous, Esc: close"));
  edit_->setClearButtonEnabled(true);
  connect(edit_, &QLineEdit::returnPressed, this, [this] { Submit(); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Esc closes the bar while the focus is in it or its children; elsewhere in the window the key
  // keeps its other uses.
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, [this] { Close(); });
  anchor_->installEventFilter(this);
  hide();
}

void TFindBar::Open() {
  // Placed before it is shown, so it does not appear at an old spot first; raise then puts it
  // above its sibling, the anchor.
  Place();
  show();
  raise();
  FocusText();
  edit_->selectAll();
}

void TFindBar::Reveal() {
  Place();
  show();
  raise();
}

void TFindBar::Close() {
  hide();
  anchor_->setFocus(Qt::OtherFocusReason);
}

std::string TFindBar::Text() const { return edit_->text().toStdString(); }
void TFindBar::SetText(const std::string& Utf8) { edit_->setText(QString::fromStdString(Utf8)); }
std::string TFindBar::Status() const { return status_->text().toStdString(); }
void TFindBar::SetStatus(const std::string& Utf8) {
  status_->setText(QString::fromStdString(Utf8));
  status_->setVisible(!Utf8.empty());
  // The bar's height follows its contents; where it is open, it must stay on the anchor's edge.
  if (isVisible()) Place();
}

void TFindBar::Submit() {
  if (OnFind) OnFind(this);
}

void TFindBar::FocusText() { edit_->setFocus(Qt::ShortcutFocusReason); }

bool TFindBar::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == anchor_ && (Event->type() == QEvent::Resize || Event->type() == QEvent::Move)) Place();
  // The bar just looks on: false lets the anchor handle its own event.
  return false;
}

// Bottom right of the anchor, over its last row; never wider than the anchor.
void TFindBar::Place() {
  // In the coordinates of the anchor's parent, which fit the bar because both have the same
  // parent.
  const QRect area = anchor_->geometry();
  const int width = std::min(BarWidth, std::max(0, area.width() - 2 * Inset));
  const int height = sizeHint().height();
  // QRect's right() and bottom() are the last pixel inside, hence the + 1. An anchor of 600 by 400
  // at the origin and a bar 30 high give x = 600 - 4 - 380 = 216 and y = 366; an anchor 200 wide
  // shrinks the bar to 192.
  setGeometry(area.right() + 1 - Inset - width, area.bottom() + 1 - Inset - height, width, height);
}

void AddShortcut(TControl& Control, const std::string& Keys, std::function<void()> Action, TShortcutScope Scope) {
  QWidget& Widget = NativeWidget(Control);
  auto* shortcut = new QShortcut(QKeySequence(QString::fromStdString(Keys)), &Widget);
  // Two shortcuts with the same keys active in the same place are ambiguous to Qt, and activated
  // is then not emitted for either.
  shortcut->setContext(Scope == TShortcutScope::Window ? Qt::WindowShortcut : Qt::WidgetShortcut);
  QObject::connect(shortcut, &QShortcut::activated, &Widget, std::move(Action));
}

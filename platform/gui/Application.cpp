// SPDX-License-Identifier: GPL-3.0-or-later
// The application object and the few process-wide things a desktop program
// has: where messages go and the screen cursor.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/gui/Application.h"
#include "platform/gui/Controls.h"
#include "platform/win/CodePage932.h"

namespace {

TMessageSink& MessageSink() {
  // Made on first use and empty until SetMessageSink fills it; an empty function tests false,
  // which is how the callers below know that there is no sink.
  static TMessageSink sink;
  return sink;
}

TCursor& CurrentCursor() {
  static TCursor cursor = crDefault;
  return cursor;
}

}  // namespace

TApplication::TApplication(int& Argc, char** Argv)
    : app_(std::make_unique<QApplication>(Argc, Argv)) {
  // Closing the last window ends exec, and with it Run.
  QApplication::setQuitOnLastWindowClosed(true);
}

// Defined here, where QApplication is a complete type: the header only declares it, and unique_ptr
// needs the whole type to delete it.
TApplication::~TApplication() = default;

int TApplication::Run(TForm& MainForm) {
  MainForm.Show();
  return QApplication::exec();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void SetMessageSink(TMessageSink Sink) { MessageSink() = std::move(Sink); }

void ShowMessage(const std::string& Cp932Text) {
  if (MessageSink()) {
    MessageSink()(Cp932Text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), AnsiToQString(Cp932Text),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void ShowMessage(const std::string& Cp932Text, const std::string& Utf8Details) {
  // The one-argument overload then chooses between the sink and the plain box.
  if (MessageSink() || Utf8Details.empty()) return ShowMessage(Cp932Text);
  // A dialog of our own rather than the toolkit's message box with details:
  // that one names its button in the toolkit's words and opens the details
  // at a width of its own choosing.
  QDialog dialog(QApplication::activeWindow());
  dialog.setObjectName(QStringLiteral("MessageWithDetails"));
  dialog.setWindowTitle(QCoreApplication::applicationName());
  auto* layout = new QVBoxLayout(&dialog);
  auto* message = new QLabel(AnsiToQString(Cp932Text), &dialog);
  message->setObjectName(QStringLiteral("Message"));
  // Without this the label would guess the format, and text that looks like markup could be
  // rendered instead of shown literally.
  message->setTextFormat(Qt::PlainText);
  layout->addWidget(message);
  auto* details = new QPlainTextEdit(QString::fromStdString(Utf8Details), &dialog);
  details->setObjectName(QStringLiteral("Details"));
  details->setReadOnly(true);
  details->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Sized from the font: at least 60 average characters wide and at most six line heights tall;
  // longer text scrolls.
  details->setMinimumWidth(details->fontMetrics().averageCharWidth() * 60);
  details->setMaximumHeight(details->fontMetrics().lineSpacing() * 6);
  details->hide();
  layout->addWidget(details);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
  auto* toggle = buttons->addButton(QString::fromUtf8(ShowDetailsLabel), QDialogButtonBox::ActionRole);
  toggle->setObjectName(QStringLiteral("DetailsButton"));
  // Keeps Enter on the OK button even while this one has the focus.
  toggle->setAutoDefault(false);
  // A button of the action role closes nothing: it only opens and shuts the details.
  QObject::connect(toggle, &QPushButton::clicked, &dialog, [details, toggle, &dialog] {
    details->setVisible(!details->isVisible());
    // Read after the change above, so the label names what the next click will do.
    toggle->setText(QString::fromUtf8(details->isVisible() ? HideDetailsLabel : ShowDetailsLabel));
    dialog.adjustSize();
  });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Ok)->setFocus();
  // Holds the dialog to its layout's size hint, so it grows and shrinks with the details and
  // cannot be resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Blocks until the dialog closes, so the locals that the click handler captured outlive its use.
  dialog.exec();
}

void ShowStatus(const std::string& Cp932Text) {
  if (MessageSink()) MessageSink()(Cp932Text);
}

void SetScreenCursor(TCursor Cursor) {
  TCursor& current = CurrentCursor();
  if (Cursor == current) return;
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  // Qt stacks override cursors. The stack is empty by now, so at most this one is on it, and any
  // value but crHourGlass leaves the normal cursor.
  if (Cursor == crHourGlass) QApplication::setOverrideCursor(Qt::WaitCursor);
  current = Cursor;
}

TCursor ScreenCursor() { return CurrentCursor(); }

std::vector<TRect> ScreenWorkAreas() {
  std::vector<TRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    // Right and bottom are exclusive: an area from 0 that is 1920 wide ends at 1920, where
    // QRect::right() would say 1919.
    areas.push_back({area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
  }
  return areas;
}

void SetClipboardText(const std::string& Utf8) { QApplication::clipboard()->setText(QString::fromStdString(Utf8)); }

QString AnsiToQString(const std::string& Cp932) { return QString::fromUtf8(Cp932ToUtf8(Cp932)); }

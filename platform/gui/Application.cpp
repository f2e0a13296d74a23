// SPDX-License-Identifier: GPL-3.0-or-later
// The application object and the few process-wide things a desktop program
// has: where messages go and the screen cursor.
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QScreen>

#include "platform/gui/Application.h"
#include "platform/gui/Controls.h"
#include "platform/win/CodePage932.h"

namespace {

TMessageSink& MessageSink() {
  static TMessageSink sink;
  return sink;
}

TCursor& CurrentCursor() {
  static TCursor cursor = crDefault;
  return cursor;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : app_(std::make_unique<QApplication>(argc, argv)) {
  QApplication::setQuitOnLastWindowClosed(true);
}

TApplication::~TApplication() = default;

int TApplication::Run(TForm& mainForm) {
  mainForm.show();
  return QApplication::exec();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void SetMessageSink(TMessageSink sink) { MessageSink() = std::move(sink); }

void ShowMessage(const std::string& cp932Text) {
  if (MessageSink()) {
    MessageSink()(cp932Text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), AnsiToQString(cp932Text),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void ShowStatus(const std::string& cp932Text) {
  if (MessageSink()) MessageSink()(cp932Text);
}

void SetScreenCursor(TCursor cursor) {
  TCursor& current = CurrentCursor();
  if (cursor == current) return;
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  if (cursor == crHourGlass) QApplication::setOverrideCursor(Qt::WaitCursor);
  current = cursor;
}

TCursor ScreenCursor() { return CurrentCursor(); }

std::vector<TRect> ScreenWorkAreas() {
  std::vector<TRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    areas.push_back({area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
  }
  return areas;
}

void SetClipboardText(const std::string& utf8) { QApplication::clipboard()->setText(QString::fromStdString(utf8)); }

QString AnsiToQString(const std::string& cp932) { return QString::fromUtf8(Cp932ToUtf8(cp932)); }

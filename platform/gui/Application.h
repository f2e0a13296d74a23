// SPDX-License-Identifier: GPL-3.0-or-later
// The application object, the screens, the screen cursor, message dialogs and text conversion.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "platform/gui/Graphics.h"

class QApplication;
class TForm;

// The application: one per process, created by the program entry.
class TApplication {
 public:
  TApplication(int& argc, char** argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  // Runs the message loop until the main window has closed.
  int Run(TForm& mainForm);
  // Processes posted events without blocking (batch runs and tests).
  void ProcessMessages();

 private:
  std::unique_ptr<QApplication> app_;
};

// Where messages and error reports go. Without a sink (the interactive program)
// a modal dialog with one OK button shows the text; a batch run sets a sink.
using TMessageSink = std::function<void(const std::string& cp932Text)>;
void SetMessageSink(TMessageSink sink);
// A modal message dialog with one OK button (or the sink).
void ShowMessage(const std::string& cp932Text);
// The same dialog with a details part below the message, shown by its "Show
// Details…" button: UTF-8 text a user may select and copy (a path, what to
// try). The sink gets the message alone.
void ShowMessage(const std::string& cp932Text, const std::string& utf8Details);
// The labels of the details button, as the dialog shows them.
inline constexpr const char* ShowDetailsLabel = "Show Details…";
inline constexpr const char* HideDetailsLabel = "Hide Details…";
// What the window already says in a place of its own (a status line): only
// the sink gets it, so that a batch run still reads it; no dialog.
void ShowStatus(const std::string& cp932Text);

// The screen cursor.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crHourGlass = -11;
void SetScreenCursor(TCursor cursor);
TCursor ScreenCursor();

// What each screen offers windows (its area less the task bars and docks),
// in desktop coordinates; none without a screen.
std::vector<TRect> ScreenWorkAreas();

// Puts UTF-8 text on the system clipboard.
void SetClipboardText(const std::string& utf8);

// Code-page-932 bytes to Unicode, only for the screen (invalid bytes become U+FFFD).
QString AnsiToQString(const std::string& cp932);
// The installed family that stands in for a requested face name (UTF-8);
// "ＭＳ Ｐゴシック" resolves to a proportional Japanese Gothic.
QString ResolveFontFamily(const QString& requested);

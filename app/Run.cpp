// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Run.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QtGlobal>

#include "app/Actions.h"
#include "app/CommandLine.h"
#include "app/DemoCache.h"
#include "app/Locate.h"
#include "app/Output.h"
#include "app/StateDump.h"
#include "app/WindowPlacement.h"
#include "game/GameLocation.h"
#include "platform/gui/Application.h"
#include "platform/gui/SignalNotifier.h"
#include "platform/win/FileSystemName.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

constexpr const char* QtPlatformVariable = "QT_QPA_PLATFORM";
constexpr const char* HeadlessPlatform = "offscreen";
constexpr const char* QtLoggingRulesVariable = "QT_LOGGING_RULES";

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// A batch run must work where no display exists (build machines, CI).
void EnsureSomePlatform() {
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet(QtPlatformVariable))
    setenv(QtPlatformVariable, HeadlessPlatform, 1);
}

// In a batch run standard error carries the program's reports, one per line;
// the toolkit's own chatter (font and platform notes) would be mistaken for them.
void KeepSeriousQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) WriteErrorLine("Qt: " + message.toStdString());
}

// Settings that a batch run changes for its duration only.
class TBatchSession {
 public:
  TBatchSession() : previousHandler_(qInstallMessageHandler(KeepSeriousQtMessages)) {
    SetMessageSink(WriteMessageLine);
  }
  ~TBatchSession() {
    SetMessageSink(nullptr);
    qInstallMessageHandler(previousHandler_);
  }
  TBatchSession(const TBatchSession&) = delete;
  TBatchSession& operator=(const TBatchSession&) = delete;

 private:
  QtMessageHandler previousHandler_;
};

// A user who starts the viewer from a terminal sees only what matters: the
// toolkit's notes on its own set-up (a runtime folder it had to choose, fonts
// it substituted) are not for them, unless they asked for the toolkit's log.
class TQuietToolkit {
 public:
  TQuietToolkit() : previousHandler_(qInstallMessageHandler(KeepSeriousQtMessages)) {}
  ~TQuietToolkit() { qInstallMessageHandler(previousHandler_); }
  TQuietToolkit(const TQuietToolkit&) = delete;
  TQuietToolkit& operator=(const TQuietToolkit&) = delete;

 private:
  QtMessageHandler previousHandler_;
};

// The window object of the program entry, for as long as the window lives.
class TMainWindowRegistration {
 public:
  explicit TMainWindowRegistration(TFrmZarnV2ItemMain& form) { FrmZarnV2ItemMain = &form; }
  ~TMainWindowRegistration() { FrmZarnV2ItemMain = nullptr; }
  TMainWindowRegistration(const TMainWindowRegistration&) = delete;
  TMainWindowRegistration& operator=(const TMainWindowRegistration&) = delete;
};

// The English line beside the dialog's Japanese sentence: what was looked
// at, and what to try (for the demo cache's folder: deleting it, so that
// --demo writes it anew). Written to standard error, and handed back for the
// dialog's details.
std::string TellStartUpFailure(const std::string& gameDir, const std::string& detail) {
  const std::string hint =
      IsDemoCacheDirectory(gameDir)
          ? "the demo install in the cache folder " + FileSystemNameToUtf8(ExcludeTrailingPathDelimiter(gameDir)) +
                " is damaged: delete that folder, and --demo writes it anew"
          : std::string("try --game-dir DIR (the folder of the Zarn install) or --demo");
  const std::string line = "ZarnV2Item cannot start: " + detail + "; " + hint;
  WriteErrorLine(line);
  return line;
}

// Start-up reports its own failures; an error it lets out is reported the
// way the running program reports errors.
void StartUp(TFrmZarnV2ItemMain& form) {
  form.OnStartUpFailure = [&form](TFrmZarnV2ItemMain::TStartUpProblem /*problem*/, const std::string& detail) {
    return TellStartUpFailure(form.GameDir, detail);
  };
  try {
    form.DoCreate();
  } catch (const std::exception& error) {
    ShowMessage(error.what());
  }
}

void PerformActions(TApplication& application, TFrmZarnV2ItemMain& form, const TCommandLine& commandLine) {
  for (const TAction& action : commandLine.Actions) PerformAction(application, form, action);
}

int RunBatch(TApplication& application, TFrmZarnV2ItemMain& form, const TCommandLine& commandLine) {
  StartUp(form);
  if (!form.Ready()) return ExitFailure;
  // Shown (on the headless platform, invisibly) so that geometry, resize
  // handling and painting happen as they do on screen.
  form.Show();
  application.ProcessMessages();
  PerformActions(application, form, commandLine);
  if (commandLine.DumpState) SaveStateDump(form, *commandLine.DumpState);
  if (commandLine.Screenshot) SaveScreenshot(form, *commandLine.Screenshot);
  return ExitSuccess;
}

// The actions act on the window as the user would on the window they see:
// a resize must outlast the first show, and the focus that a click leaves on
// the grid can only be taken by a window on screen.
int RunInteractive(TApplication& application, TFrmZarnV2ItemMain& form, const TCommandLine& commandLine) {
  // Before start-up, so that a signal sent while the window starts waits for
  // the message loop rather than ending the program (when the sender blocked
  // it for us; otherwise one that early ends the program as it always did).
  std::unique_ptr<TSignalNotifier> dumpOnSignal;
  if (commandLine.DumpOnSignal) {
    dumpOnSignal = std::make_unique<TSignalNotifier>(SIGUSR1, [&form, path = *commandLine.DumpOnSignal] {
      try {
        ReplaceOutputFile(path, StateDumpJson(form));
      } catch (const EOutputError& error) {
        WriteErrorLine(error.what());
      }
    });
  }
  StartUp(form);
  // The user's window opens where they left it; a window that only shows a
  // start-up failure keeps no place.
  const std::string settingsFile = form.Ready() ? UserSettingsFile() : std::string();
  if (form.Ready()) {
    RestoreWindowPlacement(form, settingsFile);
    // And on the unit and category they left it on.
    RestoreLastView(form, settingsFile);
    form.OnClose = [&form, settingsFile](TObject*) { SaveWindowPlacement(form, settingsFile, LastViewEntries(form)); };
  }
  // Ctrl+C in the terminal that started the viewer closes the window as its
  // close button does, so that its place is kept; a starter that chose to
  // ignore the signal (a shell's background job) is obeyed.
  std::unique_ptr<TSignalNotifier> closeOnInterrupt;
  if (!SignalIgnored(SIGINT)) closeOnInterrupt = std::make_unique<TSignalNotifier>(SIGINT, [&form] { form.PostClose(); });
  int status = ExitSuccess;
  // After a failed start-up the window has no data to act on; it only closes.
  if (form.Ready() && !commandLine.Actions.empty()) {
    // A window that a failed script closes was never the user's to place.
    const auto closeForTheScript = [&form] {
      form.OnClose = nullptr;
      form.PostClose();
    };
    form.OnShown = [&](TObject*) {
      try {
        PerformActions(application, form, commandLine);
      } catch (const EActionError& error) {
        WriteErrorLine(error.what());
        status = ExitUsage;
        closeForTheScript();
      } catch (const EOutputError& error) {
        WriteErrorLine(error.what());
        status = ExitFailure;
        closeForTheScript();
      }
    };
  }
  const int loopStatus = application.Run(form);
  return status != ExitSuccess ? status : loopStatus;
}

int RunWindow(const TCommandLine& commandLine, char* programPath) {
  const bool batch = commandLine.IsBatch();
  if (batch) EnsureSomePlatform();
  // The toolkit sees no arguments of ours: they have all been taken already.
  int toolkitArgc = 1;
  char* toolkitArgv[] = {programPath, nullptr};
  std::unique_ptr<TBatchSession> session = batch ? std::make_unique<TBatchSession>() : nullptr;
  std::unique_ptr<TQuietToolkit> quiet = !batch && !IsSet(QtLoggingRulesVariable) ? std::make_unique<TQuietToolkit>() : nullptr;
  TApplication application(toolkitArgc, toolkitArgv);

  TFrmZarnV2ItemMain form(commandLine.GameDir);
  TMainWindowRegistration registration(form);
  // An overlay on the command line, or else the user's own setting, starts translated.
  if (const std::optional<std::string> names = commandLine.Names ? commandLine.Names : NamesSetting())
    form.UseNames(*names);
  try {
    return batch ? RunBatch(application, form, commandLine) : RunInteractive(application, form, commandLine);
  } catch (const EActionError& error) {
    WriteErrorLine(error.what());
    return ExitUsage;
  } catch (const EOutputError& error) {
    WriteErrorLine(error.what());
    return ExitFailure;
  }
}

}  // namespace

int RunProgram(int argc, char** argv) {
  const std::string programName =
      argc > 0 ? std::filesystem::path(argv[0]).filename().string() : std::string("ZarnV2Item");
  TCommandLine commandLine;
  try {
    commandLine = ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  } catch (const ECommandLineError& error) {
    WriteErrorLine(programName + ": " + error.what() + " (see --help)");
    return ExitUsage;
  }
  if (commandLine.Help) {
    std::cout << UsageText(programName);
    return ExitSuccess;
  }
  if (commandLine.Version) {
    std::cout << VersionText();
    return ExitSuccess;
  }
  if (commandLine.Demo) {
    try {
      // --locate names the folder without writing anything.
      const TDemoCache demo = commandLine.Locate ? TDemoCache{DemoCacheDirectory(), false} : PrepareDemoCache();
      commandLine.GameDir = IncludeTrailingPathDelimiter(demo.Dir);
      // Said only where no script reads the standard streams.
      if (demo.Generated && !commandLine.IsBatch()) WriteErrorLine("Wrote the demo install to " + demo.Dir + ".");
    } catch (const EDemoCacheError& error) {
      WriteErrorLine(error.what());
      return ExitFailure;
    }
  }
  if (commandLine.Locate) return PrintGameLocation(commandLine.GameDir);
  char fallbackPath[] = "ZarnV2Item";
  return RunWindow(commandLine, argc > 0 ? argv[0] : fallbackPath);
}

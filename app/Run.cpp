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
#include "app/SignalNotifier.h"
#include "platform/win/FileSystemName.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

constexpr const char* QtPlatformVariable = "QT_QPA_PLATFORM";
constexpr const char* HeadlessPlatform = "offscreen";
constexpr const char* QtLoggingRulesVariable = "QT_LOGGING_RULES";

bool IsSet(const char* Variable) {
  const char* value = std::getenv(Variable);
  return value && *value;
}

// A batch run must work where no display exists (build machines, CI).
void EnsureSomePlatform() {
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet(QtPlatformVariable))
    setenv(QtPlatformVariable, HeadlessPlatform, 1);
}

// In a batch run standard error carries the program's reports, one per line;
// the toolkit's own chatter (font and platform notes) would be mistaken for them.
void KeepSeriousQtMessages(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
  if (Type == QtCriticalMsg || Type == QtFatalMsg) WriteErrorLine("Qt: " + Message.toStdString());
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
  explicit TMainWindowRegistration(TFrmZarnV2ItemMain& Form) { FrmZarnV2ItemMain = &Form; }
  ~TMainWindowRegistration() { FrmZarnV2ItemMain = nullptr; }
  TMainWindowRegistration(const TMainWindowRegistration&) = delete;
  TMainWindowRegistration& operator=(const TMainWindowRegistration&) = delete;
};

// The English line beside the dialog's Japanese sentence: what was looked
// at, and what to try (for the demo cache's folder: deleting it, so that
// --demo writes it anew). Written to standard error, and handed back for the
// dialog's details.
std::string TellStartUpFailure(const std::string& GameDir, const std::string& Detail) {
  const std::string hint =
      IsDemoCacheDirectory(GameDir)
          ? "the demo install in the cache folder " + FileSystemNameToUtf8(ExcludeTrailingPathDelimiter(GameDir)) +
                " is damaged: delete that folder, and --demo writes it anew"
          : std::string("try --game-dir DIR (the folder of the Zarn install) or --demo");
  const std::string line = "ZarnV2Item cannot start: " + Detail + "; " + hint;
  WriteErrorLine(line);
  return line;
}

// Start-up reports its own failures; an error it lets out is reported the
// way the running program reports errors.
void StartUp(TFrmZarnV2ItemMain& Form) {
  Form.OnStartUpFailure = [&Form](TFrmZarnV2ItemMain::TStartUpProblem /*Problem*/, const std::string& Detail) {
    return TellStartUpFailure(Form.GameDir(), Detail);
  };
  try {
    Form.DoCreate();
  } catch (const std::exception& error) {
    ShowMessage(error.what());
  }
}

void PerformActions(TApplication& Application, TFrmZarnV2ItemMain& Form, const TCommandLine& CommandLine) {
  for (const TAction& action : CommandLine.Actions) PerformAction(Application, Form, action);
}

int RunBatch(TApplication& Application, TFrmZarnV2ItemMain& Form, const TCommandLine& CommandLine) {
  StartUp(Form);
  if (!Form.Ready()) return ExitFailure;
  // Shown (on the headless platform, invisibly) so that geometry, resize
  // handling and painting happen as they do on screen.
  Form.Show();
  Application.ProcessMessages();
  PerformActions(Application, Form, CommandLine);
  // No message is handled after the last action, so no change of the
  // install can reach the window any more; let the watch go while the
  // outputs are written, rather than wait for it at the end.
  Form.StopWatchingGameFiles();
  if (CommandLine.DumpState) SaveStateDump(Form, *CommandLine.DumpState);
  if (CommandLine.Screenshot) SaveScreenshot(Form, *CommandLine.Screenshot);
  return ExitSuccess;
}

// The actions act on the window as the user would on the window they see:
// a resize must outlast the first show, and the focus that a click leaves on
// the grid can only be taken by a window on screen.
int RunInteractive(TApplication& Application, TFrmZarnV2ItemMain& Form, const TCommandLine& CommandLine) {
  // Before start-up, so that a signal sent while the window starts waits for
  // the message loop rather than ending the program (when the sender blocked
  // it for us; otherwise one that early ends the program as it always did).
  std::unique_ptr<TSignalNotifier> dumpOnSignal;
  if (CommandLine.DumpOnSignal) {
    dumpOnSignal = std::make_unique<TSignalNotifier>(SIGUSR1, [&Form, path = *CommandLine.DumpOnSignal] {
      try {
        ReplaceOutputFile(path, StateDumpJson(Form));
      } catch (const EOutputError& error) {
        WriteErrorLine(error.what());
      }
    });
  }
  StartUp(Form);
  // The user's window opens where they left it; a window that only shows a
  // start-up failure keeps no place.
  const std::string settingsFile = Form.Ready() ? UserSettingsFile() : std::string();
  if (Form.Ready()) {
    RestoreWindowPlacement(Form, settingsFile);
    // And on the unit and category they left it on.
    RestoreLastView(Form, settingsFile);
    Form.OnClose = [&Form, settingsFile](TObject*) { SaveWindowPlacement(Form, settingsFile, LastViewEntries(Form)); };
  }
  // Ctrl+C in the terminal that started the viewer closes the window as its
  // close button does, so that its place is kept; a starter that chose to
  // ignore the signal (a shell's background job) is obeyed.
  std::unique_ptr<TSignalNotifier> closeOnInterrupt;
  if (!SignalIgnored(SIGINT)) closeOnInterrupt = std::make_unique<TSignalNotifier>(SIGINT, [&Form] { Form.PostClose(); });
  int status = ExitSuccess;
  // After a failed start-up the window has no data to act on; it only closes.
  if (Form.Ready() && !CommandLine.Actions.empty()) {
    // A window that a failed script closes was never the user's to place.
    const auto closeForTheScript = [&Form] {
      Form.OnClose = nullptr;
      Form.PostClose();
    };
    Form.OnShown = [&](TObject*) {
      try {
        PerformActions(Application, Form, CommandLine);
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
  const int loopStatus = Application.Run(Form);
  return status != ExitSuccess ? status : loopStatus;
}

int RunWindow(const TCommandLine& CommandLine, char* ProgramPath) {
  const bool batch = CommandLine.IsBatch();
  if (batch) EnsureSomePlatform();
  // The toolkit sees no arguments of ours: they have all been taken already.
  int toolkitArgc = 1;
  char* toolkitArgv[] = {ProgramPath, nullptr};
  std::unique_ptr<TBatchSession> session = batch ? std::make_unique<TBatchSession>() : nullptr;
  std::unique_ptr<TQuietToolkit> quiet = !batch && !IsSet(QtLoggingRulesVariable) ? std::make_unique<TQuietToolkit>() : nullptr;
  TApplication application(toolkitArgc, toolkitArgv);

  TFrmZarnV2ItemMain form(CommandLine.GameDir);
  TMainWindowRegistration registration(form);
  // An overlay on the command line, or else the user's own setting, starts translated.
  if (const std::optional<std::string> names = CommandLine.Names ? CommandLine.Names : NamesSetting())
    form.UseNames(*names);
  try {
    return batch ? RunBatch(application, form, CommandLine) : RunInteractive(application, form, CommandLine);
  } catch (const EActionError& error) {
    WriteErrorLine(error.what());
    return ExitUsage;
  } catch (const EOutputError& error) {
    WriteErrorLine(error.what());
    return ExitFailure;
  }
}

}  // namespace

int RunProgram(int Argc, char** Argv) {
  const std::string programName =
      Argc > 0 ? std::filesystem::path(Argv[0]).filename().string() : std::string("ZarnV2Item");
  TCommandLine commandLine;
  try {
    commandLine = ParseCommandLine(std::vector<std::string>(Argv + (Argc > 0 ? 1 : 0), Argv + Argc));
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
  return RunWindow(commandLine, Argc > 0 ? Argv[0] : fallbackPath);
}

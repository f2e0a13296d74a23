#include "app/Run.h"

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
#include "app/Output.h"
#include "platform/gui/Application.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

constexpr const char* QtPlatformVariable = "QT_QPA_PLATFORM";
constexpr const char* HeadlessPlatform = "offscreen";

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

// The window object of the program entry, for as long as the window lives.
class TMainWindowRegistration {
 public:
  explicit TMainWindowRegistration(TFrmZarnV2ItemMain& form) { FrmZarnV2ItemMain = &form; }
  ~TMainWindowRegistration() { FrmZarnV2ItemMain = nullptr; }
  TMainWindowRegistration(const TMainWindowRegistration&) = delete;
  TMainWindowRegistration& operator=(const TMainWindowRegistration&) = delete;
};

// Start-up reports its own failures; an error it lets out is reported the
// way the running program reports errors.
void StartUp(TFrmZarnV2ItemMain& form) {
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

int RunInteractive(TApplication& application, TFrmZarnV2ItemMain& form, const TCommandLine& commandLine) {
  StartUp(form);
  // After a failed start-up the window has no data to act on; it only closes.
  if (form.Ready()) PerformActions(application, form, commandLine);
  return application.Run(form);
}

int RunWindow(const TCommandLine& commandLine, char* programPath) {
  const bool batch = commandLine.IsBatch();
  if (batch) EnsureSomePlatform();
  // The toolkit sees no arguments of ours: they have all been taken already.
  int toolkitArgc = 1;
  char* toolkitArgv[] = {programPath, nullptr};
  std::unique_ptr<TBatchSession> session = batch ? std::make_unique<TBatchSession>() : nullptr;
  TApplication application(toolkitArgc, toolkitArgv);

  TFrmZarnV2ItemMain form(commandLine.GameDir);
  TMainWindowRegistration registration(form);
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
  char fallbackPath[] = "ZarnV2Item";
  return RunWindow(commandLine, argc > 0 ? argv[0] : fallbackPath);
}

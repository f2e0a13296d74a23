// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's command line: options and the scripted actions of --do, checked
// completely before the window is created.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/SpeedButtonNames.h"

// A malformed command line, an unknown component or an unknown action.
class ECommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Client sizes beyond this are refused as malformed rather than attempted.
inline constexpr int MaxResizeExtent = 16384;

enum class TActionKind { Click, Pick, Resize, Dump, Shot, Find, Sort, Copy, Filter, Compare, Reload, Names, Build, BuildPane, Chart };

struct TAction {
  TActionKind Kind = TActionKind::Click;
  int Button = 0;    // Click: index into SpeedButtonNames
  int Position = 0;  // Pick
  int Width = 0, Height = 0;  // Resize: the client size asked for
  std::string File;  // Dump, Shot, Copy ("-" is standard output for Dump and Copy)
  std::string Text;  // Find: the UTF-8 query; Build: the item (empty: the build emptied); Chart: the field across
  std::string YField;  // Chart: the field up (both empty: the chart closed)
  int Column = 0;    // Sort, Filter
  bool HasFilter = false;  // Filter: false removes it
  std::optional<double> Min, Max;  // Filter: the bounds, either possibly open
  std::vector<int> Units;  // Compare: roster indexes
  int NameDisplay = 0;     // Names: 0 the game's names, 1 the translation, 2 both
};

struct TCommandLine {
  std::string GameDir;  // empty: ask the locator
  std::optional<std::string> Names;  // --names: a name overlay, shown translated from the start
  std::vector<TAction> Actions;
  std::optional<std::string> DumpState;
  std::optional<std::string> Screenshot;
  std::optional<std::string> DumpOnSignal;  // an interactive run that dumps its state on SIGUSR1
  bool Help = false;
  bool Version = false;
  bool Locate = false;
  bool Demo = false;  // the demo install in the cache folder stands for the game directory

  // A run that needs no display and exits after its last action.
  bool IsBatch() const;
};

// Throws ECommandLineError with a one-line explanation.
TCommandLine ParseCommandLine(const std::vector<std::string>& Args);
// One action as written in --do ("click:SpdBtnMisc", "resize:900x600").
TAction ParseAction(std::string_view Text);
std::vector<TAction> ParseActions(std::string_view List);

std::string UsageText(const std::string& ProgramName);
std::string VersionText();
